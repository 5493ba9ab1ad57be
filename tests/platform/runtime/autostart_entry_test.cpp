// The autostart entry: the Exec line's quoting, the arguments it keeps, and the real program
// writing and removing the file.
#include "platform/runtime/autostart_entry.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/program_run.h"
#include "tests/support/read_text.h"
#include "tests/support/scratch_folder.h"

namespace zubo::runtime {
namespace {

namespace fs = std::filesystem;

TEST(AutostartEntry, ExecArgumentsAreQuotedAsTheDesktopEntryRulesAsk) {
    // Two layers of escaping meet here: the quoting puts a backslash before a quote, dollar,
    // backtick or backslash, and the entry file's string rules then double each backslash. So
    // $HOME gets two backslashes in front, and a single backslash becomes four. A percent sign is
    // doubled because it starts a field code, and that alone needs no quotes. An empty argument
    // becomes a pair of quotes, or it would vanish from the line.
    const struct Case {
        const char* argument;
        const char* exec;
    } cases[] = {
        {"--widget", "--widget"},
        {"/home/ann/My Device", "\"/home/ann/My Device\""},
        {"a\"b", "\"a\\\\\"b\""},
        {"$HOME", "\"\\\\$HOME\""},
        {"back\\slash", "\"back\\\\\\\\slash\""},
        {"`cmd`", "\"\\\\`cmd\\\\`\""},
        {"50%", "50%%"},
        {"it's", "\"it's\""},
        {"a;b&c|d", "\"a;b&c|d\""},
        {"~/dev", "\"~/dev\""},
        {"two\nlines", "\"two\\nlines\""},
        {"", "\"\""},
    };
    for (const Case& c : cases) EXPECT_EQ(ExecArgument(c.argument), c.exec) << c.argument;
}

TEST(AutostartEntry, TheEntryStartsTheProgramWithItsArguments) {
    EXPECT_EQ(AutostartEntry("/usr/bin/zuboclock", {"--widget", "--device", "/data/My Device"}),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=Zubo Clock\n"
              "Comment=An analogue clock of a 240 x 320 handheld\n"
              "Exec=/usr/bin/zuboclock --widget --device \"/data/My Device\"\n"
              "Icon=zuboclock\n"
              "Terminal=false\n"
              "X-GNOME-Autostart-enabled=true\n");
}

TEST(AutostartEntry, TheAutostartOptionGoesAndTheDeviceFolderBecomesAbsolute) {
    const std::string here = fs::current_path().string();
    // The option goes together with its value "on", and the other arguments keep their order. The
    // relative folder is joined to the working folder and its ".." resolved, because the session
    // that starts the entry may have another working folder.
    EXPECT_EQ(ArgumentsToAutostart({"--autostart", "on", "--widget", "--device", "dev/../clock", "--below"}),
              (std::vector<std::string>{"--widget", "--device", here + "/clock", "--below"}));
    // The forms with an equals sign are single arguments, so here just one is dropped, and a
    // folder that is already absolute stays as it was.
    EXPECT_EQ(ArgumentsToAutostart({"--device=/abs", "--autostart=on", "--opacity", "80"}),
              (std::vector<std::string>{"--device=/abs", "--opacity", "80"}));
}

TEST(AutostartEntry, TheProgramWritesTheEntryAndRemovesItAgain) {
    const test::ScratchFolder scratch;
    const fs::path device = scratch.Path() / "my device";
    fs::create_directories(device);
    // The program runs with the scratch folder's environment, so the entry lands under
    // scratch.Config() and not among the user's own autostart files.
    const std::vector<std::string> environment = scratch.Environment();
    const test::ProgramRun on = test::RunProgram(ZUBO_BINARY_DIR "/zuboclock",
                                                 {"--widget", "--below", "--device", device.string(), "--autostart", "on"},
                                                 environment);
    EXPECT_EQ(on.status, 0) << on.err;
    EXPECT_EQ(on.out + on.err, "");
    const fs::path entry = scratch.Config() / "autostart" / "zuboclock.desktop";
    // The entry is expected to name the program by its canonical path, so a build folder reached
    // through a link still matches.
    const std::string program = fs::canonical(ZUBO_BINARY_DIR "/zuboclock").string();
    EXPECT_EQ(test::ReadText(entry), AutostartEntry(program, {"--widget", "--below", "--device", device.string()}));
    // The line above builds its expected text with AutostartEntry itself, so a quoting mistake
    // there would go unnoticed. This looks for the quoted folder, space included, independently.
    EXPECT_NE(test::ReadText(entry).find("--device \"" + device.string() + "\"\n"), std::string::npos);
    // Nothing ran: no window, no device set up.
    EXPECT_TRUE(fs::is_empty(device));

    const test::ProgramRun off = test::RunProgram(ZUBO_BINARY_DIR "/zuboclock", {"--autostart", "off"}, environment);
    EXPECT_EQ(off.status, 0) << off.err;
    EXPECT_FALSE(fs::exists(entry));
    // Off twice is off.
    EXPECT_EQ(test::RunProgram(ZUBO_BINARY_DIR "/zuboclock", {"--autostart=off"}, environment).status, 0);
}

TEST(AutostartEntry, AnAutostartFolderThatCannotBeMadeFailsWithOneLine) {
    const test::ScratchFolder scratch;
    fs::create_directories(scratch.Config());
    // A regular file in the folder's place stops even root, whom permissions would not.
    std::ofstream(scratch.Config() / "autostart") << "a file where the folder goes";
    const test::ProgramRun on = test::RunProgram(ZUBO_BINARY_DIR "/zuboclock", {"--autostart", "on"}, scratch.Environment());
    EXPECT_EQ(on.status, 1);
    EXPECT_EQ(on.err, "zuboclock: cannot make the folder " + (scratch.Config() / "autostart").string() + "\n");
}

}  // namespace
}  // namespace zubo::runtime
