#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/platform/host/terminal/terminal_screen.h"
#include "tests/support/program_run.h"
#include "tests/support/pseudo_terminal.h"

namespace zubo::host {
namespace {

namespace fs = std::filesystem;

constexpr int kColumns = 100;
constexpr int kRows = 50;

// The real program on a terminal of the test's own, on a device without skins (the built-in face).
class TerminalOutput : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = scratch_.Path();
        ASSERT_FALSE(folder_.empty());
        fs::create_directories(folder_ / "device" / "My Documents" / "ZuboClock");
        std::ofstream(folder_ / "device" / "My Documents" / "ZuboClock" / "ZuboClock.exe") << "";
    }

    // The terminal's picture once the program has run the script and closed; its exit status in status.
    TerminalGrid Run(const std::string& script, const test::PseudoTerminal& terminal, int& status, std::size_t& bytes) const {
        std::ofstream(folder_ / "script.txt") << script;
        std::vector<std::string> environment = scratch_.Environment();
        environment.push_back("TERM=xterm-256color");
        environment.push_back("COLORTERM=truecolor");
        test::PseudoTerminalRun run(ZUBO_BINARY_DIR "/zuboclock",
                                    {"--terminal", "--mute", "--time", "10:00:00", "--script", (folder_ / "script.txt").string(),
                                     "--device", (folder_ / "device").string()},
                                    environment, terminal, folder_ / "err.txt");
        EXPECT_TRUE(run.Started());
        status = run.Wait();
        bytes = run.Output().size();
        return ReplayTerminal(run.Output(), terminal.columns, terminal.rows);
    }

    static int BrightCells(const TerminalGrid& grid) {
        int bright = 0;
        for (const auto& row : grid) {
            for (const TerminalCell& cell : row) {
                for (const std::string& colour : cell.Shown()) {
                    int r = 0, g = 0, b = 0;
                    if (std::sscanf(colour.c_str(), "%d;%d;%d", &r, &g, &b) == 3 && r + g + b > 300) {
                        ++bright;
                        break;
                    }
                }
            }
        }
        return bright;
    }

    test::ScratchFolder scratch_;
    fs::path folder_;
};

TEST_F(TerminalOutput, ANonBlockingTerminalWithASlowReaderGetsTheWholePicture) {
    // Closed well inside the second 10:00:01, whatever the slow reader holds up.
    const std::string script = "wait 1600\nclose\n";
    int status = -1;
    std::size_t quickBytes = 0;
    const TerminalGrid quick = Run(script, {kColumns, kRows, false, 65536, std::chrono::microseconds(0)}, status, quickBytes);
    EXPECT_EQ(status, 0);
    EXPECT_GT(BrightCells(quick), 100);
    // A reader of 1 KiB every 2 ms takes the first picture in about half a second: the terminal is
    // full most of that time.
    std::size_t slowBytes = 0;
    const TerminalGrid slow = Run(script, {kColumns, kRows, true, 1024, std::chrono::microseconds(2000)}, status, slowBytes);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(slow == quick) << "bright cells " << BrightCells(slow) << " of " << BrightCells(quick) << ", bytes "
                               << slowBytes << " of " << quickBytes;
}

}  // namespace
}  // namespace zubo::host
