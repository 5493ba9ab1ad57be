/*
 * Checks how zuboclock-skin answers its command line: help and version on standard output with
 * status 0, refusals on standard error with status 1 or 2. RunSkinTool starts the built program
 * with the given words, and the tests compare its status and both streams. The refusals are a
 * table of argument lists, each with the start of the line it must produce.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/tools/zuboclock_skin/theme_test_files.h"

namespace zubo {
namespace {

namespace fs = std::filesystem;

// The scratch folder lives until the program has finished, and each run gets a new one, so no run
// sees what another left in its user's folders.
test::ProgramRun RunSkinTool(const std::vector<std::string>& arguments) {
    const test::ScratchFolder user;
    return test::RunProgram(ZUBO_BINARY_DIR "/zuboclock-skin", arguments, user.Environment());
}

TEST(SkinToolCommandLine, HelpAndVersionGoToStandardOutput) {
    for (const char* help : {"--help", "-h"}) {
        const test::ProgramRun run = RunSkinTool({help});
        EXPECT_EQ(run.status, 0) << help;
        // The usage line must come first; the parts below may stand anywhere after it.
        EXPECT_EQ(run.out.rfind("usage: zuboclock-skin COMMAND ...\n", 0), 0u) << run.out;
        for (const char* part : {"check DIR", "import THEME_DIR OUT_DIR [--background COLOUR]",
                                 "render SKIN_DIR OUT [--time HH:MM:SS] [--format 565|555]"}) {
            EXPECT_NE(run.out.find(part), std::string::npos) << part;
        }
        EXPECT_EQ(run.err, "");
    }
    const test::ProgramRun version = RunSkinTool({"--version"});
    EXPECT_EQ(version.status, 0);
    // The whole output has to match, so anything beyond the name, three numbers joined by dots and
    // the newline fails.
    EXPECT_TRUE(std::regex_match(version.out, std::regex("zuboclock-skin [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << version.out;
    EXPECT_EQ(version.err, "");
}

// Every refusal is one line on standard error that names the program, and nothing on standard output.
TEST(SkinToolCommandLine, RefusalsAreOneLineOnStandardError) {
    const theme_tests::ScratchFolder scratch;
    const std::string skin = (fs::path(ZUBO_BINARY_DIR) / "device-template/My Documents/ZuboClock/skins/Classic").string();
    const std::string out = (scratch.Path() / "out.png").string();
    const std::string gif = (scratch.Path() / "out.gif").string();
    const std::string missing = (scratch.Path() / "missing").string();
    // Status 2 is for a command line that cannot be carried out, 1 for a folder that is not there.
    // A bad --background is reported with 2 even though the theme folder is missing too, so
    // options are judged before folders.
    const struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string line;  // the start of the line on standard error, after "zuboclock-skin: "
    } cases[] = {
        {{}, 2, "a command is needed: check, import or render (see zuboclock-skin --help)\n"},
        {{"frobnicate"}, 2, "unknown command 'frobnicate'\n"},
        {{"--frobnicate"}, 2, "unknown command '--frobnicate'\n"},
        {{"check"}, 2, "check needs one skin folder (see zuboclock-skin --help)\n"},
        {{"check", skin, skin}, 2, "check needs one skin folder"},
        {{"check", skin, "--time", "10:00:00"}, 2, "unknown option --time (see zuboclock-skin --help)\n"},
        {{"check", missing}, 1, missing + ": not a folder\n"},
        {{"import", skin}, 2, "import needs a theme folder and a skin folder"},
        {{"import", missing, out, "--colour", "red"}, 2, "unknown option --colour"},
        {{"import", missing, out, "--background"}, 2, "--background needs a value"},
        {{"import", missing, out, "--background=pink"}, 2, "--background must be #RRGGBB or R,G,B, not \"pink\""},
        {{"import", missing, out}, 1, missing + ": not a folder\n"},
        {{"render", skin}, 2, "render needs a skin folder and a picture file"},
        {{"render", skin, gif}, 2, gif + ": the picture's name must end in .png or .bmp"},
        {{"render", skin, out, "--time", "25:00:00"}, 2, "--time must be HH:MM:SS, not \"25:00:00\""},
        {{"render", skin, out, "--format=888"}, 2, "--format must be 565 or 555, not \"888\""},
        {{"render", missing, out}, 1, missing + ": not a folder\n"},
    };
    for (const Case& c : cases) {
        // The first case has no arguments, and front() and back() need at least one.
        SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments.front() + " ... " + c.arguments.back());
        const test::ProgramRun run = RunSkinTool(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, "");
        // Some expected lines break off early, so only the start is compared; the count of
        // newlines below makes sure that nothing follows on a second line.
        EXPECT_EQ(run.err.rfind("zuboclock-skin: " + c.line, 0), 0u) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    // Several cases name this picture as their output, and none of them may have created it.
    EXPECT_FALSE(fs::exists(out));
}

}  // namespace
}  // namespace zubo
