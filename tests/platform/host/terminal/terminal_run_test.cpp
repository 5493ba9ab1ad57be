#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "platform/core/backlight.h"
#include "tests/platform/host/terminal/terminal_cells.h"
#include "tests/support/handless_skin.h"
#include "tests/support/program_run.h"

namespace zubo::host {
namespace {

namespace fs = std::filesystem;

using Screen = std::vector<std::vector<TerminalCell>>;

// The modes the pane is in: alternate screen, cursor shown, mouse reports of buttons only, of
// buttons and drags, in the SGR form.
constexpr const char* kModesFormat = "'#{alternate_on} #{cursor_flag} #{mouse_standard_flag} #{mouse_button_flag} #{mouse_sgr_flag}'";
constexpr const char* kDrawingModes = "1 0 0 1 1\n";
constexpr const char* kShellModes = "0 1 0 0 0\n";

using test::ReadText;

bool WaitUntil(const std::function<bool()>& done, int milliseconds = 20000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

// The state letter of a process in /proc (R, S, T for stopped, ...); '?' when it is gone.
char ProcessState(pid_t pid) {
    const std::string stat = ReadText("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t end = stat.rfind(')');
    return end != std::string::npos && end + 2 < stat.size() ? stat[end + 2] : '?';
}

// Whether a colour "r;g;b" is bright: the face's ticks and hands, not its black ground.
bool IsBright(const std::string& colour) {
    int r = 0, g = 0, b = 0;
    return std::sscanf(colour.c_str(), "%d;%d;%d", &r, &g, &b) == 3 && r + g + b > 300;
}

// The real program in a tmux pane of 100 x 50 cells, on a device with two skins (neither loads,
// so the built-in face shows) and the skin choice 0.
class TerminalRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed: no terminal to run in";
        folder_ = scratch_.Path();
        ASSERT_FALSE(folder_.empty());
        // A socket of the test's own, inside its folder: nothing is left in the user's tmux folder.
        socket_ = (folder_ / "tmux").string();
        const fs::path program = folder_ / "device" / "My Documents" / "ZuboClock";
        fs::create_directories(program / "skins" / "First");
        fs::create_directories(program / "skins" / "Second");
        std::ofstream(program / "ZuboClock.exe") << "";
        std::ofstream(SkinChoiceFile()) << "0";
    }

    void TearDown() override {
        if (!socket_.empty()) Tmux("kill-server");
    }

    fs::path SkinChoiceFile() const { return folder_ / "device" / "My Documents" / "ZuboClock" / "skins" / "ZuboClockData"; }

    std::string Tmux(const std::string& arguments) const {
        // tmux starts the pane's command through SHELL: the same shell for every user, whatever
        // their login shell; the pane's shell and tmux itself have the test's home, not the user's.
        return test::ShellOutput("env -u TMUX SHELL=/bin/sh " + test::ShellAssignments(scratch_.Environment()) +
                                 "tmux -S '" + socket_ + "' -f /dev/null " + arguments + " 2>/dev/null");
    }

    // The sanitizer settings of the test, for a sanitized program whose reports must fail it.
    static std::string SanitizerSettings() { return test::ShellAssignments(test::WithSanitizerSettings({})); }

    // Starts the program in the pane; the shell notes the terminal's modes before and after it, and
    // the program's process id (the shell that writes it becomes the program). With job control the
    // program runs as a job of its own, and the shell brings it back with fg once the file "fg"
    // appears, as a user's shell does.
    void Start(const std::string& options, const std::string& environment = "", bool jobControl = false) {
        const fs::path clock = folder_ / "clock.sh";
        std::ofstream(clock) << "echo $$ > '" << (folder_ / "pid").string() << "'\n"
                             << "exec env -i " << test::ShellAssignments(scratch_.Environment()) << "TERM=xterm-256color "
                             << SanitizerSettings() << environment << " " << ZUBO_BINARY_DIR << "/zuboclock " << options
                             << " --device '" << (folder_ / "device").string() << "'\n";
        const fs::path script = folder_ / "run.sh";
        const std::string fg = (folder_ / "fg").string();
        std::ofstream(script) << (jobControl ? "set -m\n" : "") << "stty -g > '" << (folder_ / "stty_before").string() << "'\n"
                              << "sh '" << clock.string() << "'\n"
                              << "status=$?\n"
                              // 128 + SIGTSTP: the job stopped.
                              << "while [ $status = 148 ]; do\n"
                              << "  while [ ! -e '" << fg << "' ]; do sleep 0.02; done; rm '" << fg << "'\n"
                              << "  fg >/dev/null; status=$?\n"
                              << "done\n"
                              << "echo EXIT:$status > '" << (folder_ / "exit").string() << "'\n"
                              << "stty -g > '" << (folder_ / "stty_after").string() << "'\n"
                              << "sleep 600\n";
        Tmux("new-session -d -s clock -x 100 -y 50 'sh " + script.string() + "'");
    }

    Screen Capture() const {
        Screen screen;
        std::istringstream lines(Tmux("capture-pane -p -e -N -t clock"));
        TerminalAttributes attributes;
        for (std::string line; std::getline(lines, line);) screen.push_back(DecodeRow(line, attributes));
        return screen;
    }

    // Waits until the pane shows the face: many bright cells.
    bool WaitForFace() const {
        return WaitUntil([&] { return BrightCells(Capture()).size() > 100; });
    }

    // The cell at (column, row); the terminal's blank cell beyond the end of a captured row.
    static TerminalCell At(const Screen& screen, int column, int row) {
        const std::vector<TerminalCell>& line = screen.at(static_cast<std::size_t>(row));
        return static_cast<std::size_t>(column) < line.size() ? line[static_cast<std::size_t>(column)] : TerminalCell{" ", std::nullopt, std::nullopt};
    }

    static std::vector<std::pair<int, int>> BrightCells(const Screen& screen) {
        std::vector<std::pair<int, int>> cells;
        for (std::size_t row = 0; row < screen.size(); ++row) {
            for (std::size_t column = 0; column < screen[row].size(); ++column) {
                for (const std::string& colour : screen[row][column].Shown()) {
                    if (IsBright(colour)) {
                        cells.emplace_back(static_cast<int>(column), static_cast<int>(row));
                        break;
                    }
                }
            }
        }
        return cells;
    }

    std::string Modes() const { return Tmux(std::string("display -p -t clock ") + kModesFormat); }
    std::string ExitLine() const {
        WaitUntil([&] { return !ReadText(folder_ / "exit").empty(); });
        return ReadText(folder_ / "exit");
    }
    // The terminal's settings after the program ended, which must be those from before it started.
    void ExpectModesRestored() const {
        WaitUntil([&] { return !ReadText(folder_ / "stty_after").empty(); });
        const std::string before = ReadText(folder_ / "stty_before");
        EXPECT_FALSE(before.empty());
        EXPECT_EQ(ReadText(folder_ / "stty_after"), before);
    }

    test::ScratchFolder scratch_;
    fs::path folder_;
    std::string socket_;
};

TEST_F(TerminalRun, ShowsTheFaceInTheCellsThatFitTheScreenAndUpStepsTheSkin) {
    Start("--terminal");
    ASSERT_TRUE(WaitForFace());
    EXPECT_EQ(Modes(), kDrawingModes);
    const Screen screen = Capture();
    ASSERT_EQ(screen.size(), 50u);
    // 240 x 320 on cells of 8 x 16 pixels: 75 x 50 cells, centred, black where the face has no mark.
    for (int row = 0; row < 50; ++row) {
        for (int column : {0, 11, 87, 99}) EXPECT_EQ(At(screen, column, row).Shown(), std::set<std::string>{"default"});
    }
    for (auto [column, row] : {std::pair{12, 0}, {86, 0}, {12, 49}, {86, 49}}) {
        EXPECT_EQ(At(screen, column, row).Shown(), std::set<std::string>{"0;0;0"}) << column << "," << row;
    }
    for (auto [column, row] : BrightCells(screen)) {
        EXPECT_TRUE(column >= 12 && column < 87) << column << "," << row;
    }
    Tmux("send-keys -t clock Up");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Tmux("send-keys -t clock q");
    EXPECT_EQ(ExitLine(), "EXIT:0\n");
    EXPECT_EQ(ReadText(SkinChoiceFile()), "1");
    ExpectModesRestored();
    EXPECT_EQ(Modes(), kShellModes);
}

TEST_F(TerminalRun, WithoutADisplayTheClockRunsInTheTerminal) {
    // Under the sanitizers, libdbus keeps what SDL_Init allocates through it when no display answers.
    Start("", "DISPLAY=:65000 SDL_VIDEODRIVER=x11 LSAN_OPTIONS=suppressions=" ZUBO_SOURCE_DIR
              "/tests/platform/runtime/host_library_leaks.supp:print_suppressions=0");
    ASSERT_TRUE(WaitForFace());
    EXPECT_EQ(Modes(), kDrawingModes);
    Tmux("send-keys -t clock q");
    EXPECT_EQ(ExitLine(), "EXIT:0\n");
    ExpectModesRestored();
}

TEST_F(TerminalRun, CloseKeysEndTheClockTheRegularWay) {
    const std::string firstSocket = socket_;
    for (const char* key : {"q", "C-c", "C-q", "Escape"}) {
        // A tmux server of its own for each run: a new session on a server that is still going
        // away after kill-server can fail.
        Tmux("kill-server");
        socket_ = firstSocket + "_" + key;
        fs::remove(folder_ / "exit");
        fs::remove(folder_ / "stty_after");
        Start("--terminal");
        ASSERT_TRUE(WaitForFace()) << key;
        // The clock read its skin choice at start; it writes the file again as it closes.
        fs::remove(SkinChoiceFile());
        Tmux(std::string("send-keys -t clock ") + key);
        EXPECT_EQ(ExitLine(), "EXIT:0\n") << key;
        EXPECT_EQ(ReadText(SkinChoiceFile()), "0") << key;
        ExpectModesRestored();
    }
}

TEST_F(TerminalRun, ATapOnThePictureEndsTheClockAndOneBesideItDoesNot) {
    Start("--terminal");
    ASSERT_TRUE(WaitForFace());
    // SGR mouse reports of a left click: cell (2, 25), left of the picture, then (50, 25) on it.
    Tmux("send-keys -t clock -H 1b 5b 3c 30 3b 32 3b 32 35 4d 1b 5b 3c 30 3b 32 3b 32 35 6d");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(ReadText(folder_ / "exit"), "");
    Tmux("send-keys -t clock -H 1b 5b 3c 30 3b 35 30 3b 32 35 4d 1b 5b 3c 30 3b 35 30 3b 32 35 6d");
    EXPECT_EQ(ExitLine(), "EXIT:0\n");
    ExpectModesRestored();
}

TEST_F(TerminalRun, AResizedTerminalGetsThePictureFittedAgain) {
    Start("--terminal");
    ASSERT_TRUE(WaitForFace());
    Tmux("resize-window -t clock -x 60 -y 50");
    // 60 columns of 8 pixels: 60 x 40 cells, rows 5 to 44.
    ASSERT_TRUE(WaitUntil([&] {
        const Screen screen = Capture();
        return screen.size() == 50 && At(screen, 30, 4).Shown() == std::set<std::string>{"default"} &&
               At(screen, 0, 5).Shown() == std::set<std::string>{"0;0;0"} &&
               At(screen, 59, 44).Shown() == std::set<std::string>{"0;0;0"} &&
               At(screen, 30, 45).Shown() == std::set<std::string>{"default"};
    }));
    for (auto [column, row] : BrightCells(Capture())) EXPECT_TRUE(row >= 5 && row < 45) << column << "," << row;
    Tmux("send-keys -t clock q");
    EXPECT_EQ(ExitLine(), "EXIT:0\n");
}

TEST_F(TerminalRun, KeysSentTogetherEachStepTheSkin) {
    for (const char* skin : {"Third", "Fourth", "Fifth"}) {
        fs::create_directories(folder_ / "device" / "My Documents" / "ZuboClock" / "skins" / skin);
    }
    Start("--terminal");
    ASSERT_TRUE(WaitForFace());
    // One write of four keys: four presses, not one held key.
    Tmux("send-keys -t clock Up Up Up Up");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Tmux("send-keys -t clock q");
    EXPECT_EQ(ExitLine(), "EXIT:0\n");
    EXPECT_EQ(ReadText(SkinChoiceFile()), "4");
}

// A stop signal ends the clock the regular way; every other signal that ends it, a crash included,
// gives the terminal back first.
TEST_F(TerminalRun, EverySignalThatEndsTheClockGivesTheTerminalBack) {
    const std::string firstSocket = socket_;
    const struct Case {
        int signal;
        const char* exitLine;  // null for a crash, which a sanitized program reports and exits from
    } cases[] = {{SIGTERM, "EXIT:0\n"},   {SIGQUIT, "EXIT:131\n"}, {SIGUSR1, "EXIT:138\n"},
                 {SIGUSR2, "EXIT:140\n"}, {SIGALRM, "EXIT:142\n"}, {SIGSEGV, nullptr}};
    for (const Case& c : cases) {
        Tmux("kill-server");
        socket_ = firstSocket + "_" + std::to_string(c.signal);
        fs::remove(folder_ / "exit");
        fs::remove(folder_ / "stty_after");
        fs::remove(folder_ / "pid");
        Start("--terminal");
        ASSERT_TRUE(WaitForFace()) << c.signal;
        ASSERT_TRUE(WaitUntil([&] { return !ReadText(folder_ / "pid").empty(); }));
        const pid_t clock = static_cast<pid_t>(std::atoi(ReadText(folder_ / "pid").c_str()));
        ASSERT_GT(clock, 0);
        kill(clock, c.signal);
        if (c.exitLine) {
            EXPECT_EQ(ExitLine(), c.exitLine) << c.signal;
        } else {
            EXPECT_NE(ExitLine(), "EXIT:0\n");
        }
        ExpectModesRestored();
        EXPECT_EQ(Modes(), kShellModes) << c.signal;
    }
}

// A stop (Ctrl+Z, kill -TSTP) gives the shell its terminal back: cooked input, no
// alternate screen, no mouse reports; a continue (fg) takes it again and draws the whole face.
TEST_F(TerminalRun, AStopGivesTheTerminalBackAndAContinueTakesItAgain) {
    Start("--terminal", "", true);
    ASSERT_TRUE(WaitForFace());
    ASSERT_TRUE(WaitUntil([&] { return !ReadText(folder_ / "pid").empty(); }));
    const pid_t clock = static_cast<pid_t>(std::atoi(ReadText(folder_ / "pid").c_str()));
    ASSERT_GT(clock, 0);
    const std::string tty = Tmux("display -p -t clock '#{pane_tty}'");
    ASSERT_FALSE(tty.empty());
    const auto ttyModes = [&] { return test::ShellOutput("stty -g -F " + tty.substr(0, tty.size() - 1) + " 2>/dev/null"); };
    const std::string before = ReadText(folder_ / "stty_before");
    ASSERT_FALSE(before.empty());
    for (int round = 0; round < 2; ++round) {
        // Once from outside, once as the key a user presses.
        if (round == 0) {
            kill(clock, SIGTSTP);
        } else {
            Tmux("send-keys -t clock C-z");
        }
        EXPECT_TRUE(WaitUntil([&] { return Modes() == kShellModes && ttyModes() == before; }, 5000))
            << round << ": " << Modes() << ttyModes();
        EXPECT_TRUE(WaitUntil([&] { return ProcessState(clock) == 'T'; }, 5000)) << round << ": the clock did not stop";
        std::ofstream(folder_ / "fg") << "";
        EXPECT_TRUE(WaitUntil([&] { return Modes() == kDrawingModes && ttyModes() != before; }, 5000)) << round;
        EXPECT_TRUE(WaitForFace()) << round;
    }
    // Raw input again: a q without Enter closes the clock.
    Tmux("send-keys -t clock q");
    EXPECT_EQ(ExitLine(), "EXIT:0\n");
    ExpectModesRestored();
    EXPECT_EQ(Modes(), kShellModes);
}

// Night hours dim every cell's colours exactly, and the light comes back when a script sets the day.
TEST_F(TerminalRun, NightHoursDimTheCellsColoursUntilTheDay) {
    constexpr test::Colour kTop = 0xC87832;
    constexpr test::Colour kBottom = 0x3CA0F0;
    ASSERT_TRUE(test::WriteHandlessSkin(SkinChoiceFile().parent_path() / "First",
                                        [](int, int y) { return y < 160 ? kTop : kBottom; }));
    std::ofstream(SkinChoiceFile()) << "1";
    std::ofstream(folder_ / "day.txt") << "wait 8000\ntime 12:00:00\n";
    Start("--terminal --time 23:00:00 --night 22:00-07:00@40 --script '" + (folder_ / "day.txt").string() + "'");
    const auto text = [](test::Colour colour) {
        return std::to_string(colour >> 16 & 0xFF) + ";" + std::to_string(colour >> 8 & 0xFF) + ";" + std::to_string(colour & 0xFF);
    };
    // The picture's cells away from the row where the halves meet (device row 160 is cell row 25).
    const auto shows = [&](const Screen& screen, test::Colour top, test::Colour bottom) {
        if (screen.size() != 50) return false;
        for (int row = 0; row < 50; ++row) {
            if (row == 24 || row == 25) continue;
            const std::set<std::string> expected{text(row < 24 ? top : bottom)};
            for (int column = 12; column < 87; ++column) {
                if (At(screen, column, row).Shown() != expected) return false;
            }
        }
        return true;
    };
    const auto dim = [](test::Colour colour) { return device::DimPixel(test::Shown565(colour), 40); };
    EXPECT_TRUE(WaitUntil([&] { return shows(Capture(), dim(kTop), dim(kBottom)); })) << "no dimmed picture";
    EXPECT_TRUE(WaitUntil([&] { return shows(Capture(), test::Shown565(kTop), test::Shown565(kBottom)); }))
        << "no picture in full light";
    Tmux("send-keys -t clock q");
    EXPECT_EQ(ExitLine(), "EXIT:0\n");
}

}  // namespace
}  // namespace zubo::host
