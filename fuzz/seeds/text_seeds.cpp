// Data files written by DataFile, scripts, command lines, device paths, search patterns, what a
// terminal sends and skin-choice files.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "framework/support/data_file.h"
#include "fuzz/seeds/seeds.h"
#include "platform/files/device_folder.h"

namespace zubo::fuzz {
namespace {

// Copies by length, not up to a NUL, so texts with embedded NUL bytes arrive whole.
Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Each character as two little-endian bytes, the device path target's form of a wide pattern.
Bytes Wide(const std::string& text) {
    Bytes bytes;
    for (unsigned char c : text) bytes.insert(bytes.end(), {c, 0});
    return bytes;
}

}  // namespace

// DataFile opens its files by name in the device folder, so this writer bypasses WriteSeed: it
// must create the folder itself and point the device folder at it before the first file. That
// setting stays in force after the return.
void WriteDataFileSeeds(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    device::SetDeviceFolder(folder.string());
    {
        DataFile file("labelled", "wt");
        file.WriteInt("cxWidth =", 240);
        file.WriteFloat("cyHeight =", 0.1f);
        file.Print("\n\nline one\nline two\n");
    }
    {
        DataFile file("binary", "wb");
        file.WriteIntLE(0x01020304, 4);
        file.WriteIntLE(-2, 6);
        const char block[] = "a block of bytes to scramble";
        // The size counts the terminating NUL, so 29 bytes are scrambled, not 28.
        file.WriteScrambled(block, sizeof block, 12345, -678);
    }
}

void WriteScriptSeeds(const std::filesystem::path& folder) {
    WriteSeed(folder, "script", Text("# a comment\nwait 100\nwait redraw\nkey up down\nkey 193 up\npress action\n"
                                     "tap 10 20\nfocus lost\nfocus gained\ntime 23:59:59\nshot out.png\nclose\n"));
    // NUL bytes separate the arguments. Before a digit the NUL is spelled with three octal digits,
    // because "\012" would be read as one newline character instead of a NUL followed by "12".
    const char options[] = "--headless\0--time\00012:00:00\0--format\000555\0--scale\0003";
    // The explicit length is needed because construction from a plain pointer would stop after
    // "--headless"; the minus one drops the literal's own NUL.
    WriteSeed(folder, "options", Text(std::string(options, sizeof options - 1)));
}

void WriteDevicePathSeeds(const std::filesystem::path& folder) {
    // Goes down two folders and up three, one step above where it began.
    WriteSeed(folder, "climb", Text("My Documents\\ZuboClock\\..\\..\\..\\etc\\passwd"));
    WriteSeed(folder, "mixed-case", Text("\\my documents\\ZUBOCLOCK\\skins\\classic\\main.bmp"));
    WriteSeed(folder, "pattern", Wide("My Documents\\ZuboClock\\skins\\*"));
    WriteSeed(folder, "wildcards", Wide("\\MY DOCUMENTS\\*\\?uboClock.exe"));
}

// The target adds one to each size byte, so 0x63 and 0x31 give 100 columns and 50 rows. The
// pattern byte is 209; its fields 1, 2 and 3 each gain one to become the read sizes.
void WriteTerminalInputSeeds(const std::filesystem::path& folder) {
    // A 100 x 50 terminal, reads of 2, 3 and 4 bytes in turn.
    const std::string terminal = std::string("\x63\x31") + static_cast<char>(1 | 2 << 3 | 3 << 6);
    WriteSeed(folder, "keys", Text(terminal + "\x1b[A\x1b[B\x1bOC\x1bOD\x1bOP\x1b[1;2S\x1b[15~\x1b[17~\x1b[[A123 \r\x1bOMq"));
    WriteSeed(folder, "sgr-mouse", Text(terminal + "\x1b[<0;50;25M\x1b[<32;51;26M\x1b[<0;52;27m\x1b[<0;1;1M\x1b[<0;999;999m"));
    // In this form button, column and row are single characters offset by 32: "*+" is column 10,
    // row 11.
    WriteSeed(folder, "x10-mouse", Text(terminal + "\x1b[M !\"\x1b[M@*+\x1b[M#*+"));
    WriteSeed(folder, "escapes", Text(terminal + "\x1b\x1b[A\x1bx\x1b[2J\x1b[<2;1;1M\x1b"));
}

void WriteSkinChoiceSeeds(const std::filesystem::path& folder) {
    const char* const choices[] = {"0", "1", "2", "-1", "-7", " \t3\n", "2147483647", "-2147483648", "99999999999", "+1x", ""};
    // Numbers follow the array order, so inserting a choice renames the seeds after it.
    int k = 0;
    for (const char* choice : choices) WriteSeed(folder, "choice-" + std::to_string(k++), Text(choice));
}

}  // namespace zubo::fuzz
