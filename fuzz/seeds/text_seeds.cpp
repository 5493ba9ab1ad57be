// Data files written by DataFile, scripts, command lines, device paths and search patterns.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "framework/support/data_file.h"
#include "fuzz/seeds/seeds.h"
#include "platform/files/device_folder.h"

namespace zubo::fuzz {
namespace {

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Each character as two little-endian bytes, the device path target's form of a wide pattern.
Bytes Wide(const std::string& text) {
    Bytes bytes;
    for (unsigned char c : text) bytes.insert(bytes.end(), {c, 0});
    return bytes;
}

}  // namespace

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
        file.WriteScrambled(block, sizeof block, 12345, -678);
    }
}

void WriteScriptSeeds(const std::filesystem::path& folder) {
    WriteSeed(folder, "script", Text("# a comment\nwait 100\nwait redraw\nkey up down\nkey 193 up\npress action\n"
                                     "tap 10 20\nfocus lost\nfocus gained\ntime 23:59:59\nshot out.png\nclose\n"));
    const char options[] = "--headless\0--time\00012:00:00\0--format\000555\0--scale\0003";
    WriteSeed(folder, "options", Text(std::string(options, sizeof options - 1)));
}

void WriteDevicePathSeeds(const std::filesystem::path& folder) {
    WriteSeed(folder, "climb", Text("My Documents\\ZuboClock\\..\\..\\..\\etc\\passwd"));
    WriteSeed(folder, "mixed-case", Text("\\my documents\\ZUBOCLOCK\\skins\\classic\\main.bmp"));
    WriteSeed(folder, "pattern", Wide("My Documents\\ZuboClock\\skins\\*"));
    WriteSeed(folder, "wildcards", Wide("\\MY DOCUMENTS\\*\\?uboClock.exe"));
}

}  // namespace zubo::fuzz
