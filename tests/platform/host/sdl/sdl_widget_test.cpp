// The real program's window under Xvfb as a user sees it on the X screen: the widget's shape over
// the desktop, its window manager hints, its place dragged with the right button and kept between
// runs, and the backlight at night.
#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/backlight.h"
#include "tests/support/handless_skin.h"
#include "tests/support/program_run.h"
#include "tests/support/shot_file.h"
#include "x_server.h"

namespace zubo::host {
namespace {

namespace fs = std::filesystem;

// The X screen: the root window is white (-wr), so what a shaped window leaves out shows white.
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 700;
constexpr std::uint32_t kDesktop = 0xFFFFFF;

using test::ReadText;

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return done();
}

// A program started with its standard output and error in files (both in the one file unless
// errors names another); ended with SIGKILL if it still runs when it goes out of scope.
class Process {
public:
    Process(const std::vector<std::string>& words, const std::vector<std::string>& environment, const fs::path& output,
            const std::optional<fs::path>& errors = std::nullopt) {
        const std::vector<std::string> arguments(words.begin() + 1, words.end());
        pid_ = test::StartProgram(words.front(), arguments, environment, {{}, output, errors.value_or(output), {}});
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process() {
        if (pid_ > 0) test::WaitForExit(pid_, std::chrono::milliseconds(0));
    }

    bool Started() const { return pid_ > 0; }
    // Looks without reaping, so that Wait still gets the exit status.
    bool Running() const {
        siginfo_t info{};
        return pid_ > 0 && waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
    }
    // Whether the program has its window open and takes stop signals the regular way.
    bool Ready() const { return pid_ > 0 && test::CatchesSignal(pid_, SIGTERM); }
    // The exit status once the program ends by itself, or -1.
    int Wait() {
        const int status = test::WaitForExit(pid_, std::chrono::seconds(60));
        pid_ = -1;
        return status;
    }
    // Asks the program to close the regular way; its exit status, or -1.
    int Stop() {
        kill(pid_, SIGTERM);
        return Wait();
    }

private:
    pid_t pid_ = -1;
};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row after row

    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// A 24-bit BMP as the program's shots write it.
Picture ReadShot(const fs::path& file) {
    std::vector<std::uint32_t> pixels = test::ReadShot(file);
    if (pixels.empty()) return {};
    return {240, 320, std::move(pixels)};
}

// What the X screen shows with the device's screen at (left, top) in a window of the given scale:
// the screen's pixel where the window shows it, the desktop everywhere else.
using ShownAt = std::function<bool(int x, int y)>;
struct Expected {
    int left;
    int top;
    int scale;
    std::function<std::uint32_t(int x, int y)> pixel;
    ShownAt shown;
};

// The number of X screen pixels that differ from the expectation (the first few are described).
int CountWrong(const Picture& screen, const Expected& expected, std::string& described) {
    int wrong = 0;
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            const int deviceX = (x - expected.left) / expected.scale;
            const int deviceY = (y - expected.top) / expected.scale;
            const bool inWindow = x >= expected.left && y >= expected.top && deviceX < 240 && deviceY < 320;
            const bool shown = inWindow && expected.shown(deviceX, deviceY);
            const std::uint32_t want = shown ? expected.pixel(deviceX, deviceY) : kDesktop;
            if (screen.At(x, y) == want) continue;
            if (++wrong <= 3) {
                char line[120];
                std::snprintf(line, sizeof line, "(%d, %d) is %06x, expected %06x; ", x, y, screen.At(x, y), want);
                described += line;
            }
        }
    }
    return wrong;
}

bool InDial(int x, int y) {
    const int dx = 2 * x + 1 - 240;
    const int dy = 2 * y + 1 - 320;
    return dx * dx + dy * dy <= 240 * 240;
}

// A device with the program file, skins as a test writes them, and the skin choice 0; the real
// program runs on it in a window on an Xvfb screen of its own, with a home of its own.
class WidgetRun : public probe::XServerTest {
protected:
    WidgetRun() : XServerTest(std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24", {"-wr"}) {}

    void SetUp() override {
        XServerTest::SetUp();
        if (IsSkipped()) return;
        folder_ = scratch_.Path();
        fs::create_directories(Skins());
        std::ofstream(Skins().parent_path() / "ZuboClock.exe") << "";
        std::ofstream(Skins() / "ZuboClockData") << "0";
    }

    fs::path Device() const { return folder_ / "device"; }
    fs::path Skins() const { return Device() / "My Documents" / "ZuboClock" / "skins"; }
    fs::path Config() const { return scratch_.Config(); }

    std::vector<std::string> Environment() const {
        // The system's X, D-Bus and GL libraries keep what they allocate until exit; our own code's
        // leaks are checked by the tests that run in-process.
        return test::WithSanitizerSettings(
            test::Overridden(scratch_.Environment(), {"DISPLAY=" + display_, "ASAN_OPTIONS=detect_leaks=0"}));
    }

    // Starts the clock in a window on the device and waits until it is ready; more holds the options
    // beyond --device.
    std::unique_ptr<Process> Start(const std::vector<std::string>& more) {
        std::vector<std::string> words = {ZUBO_BINARY_DIR "/zuboclock", "--device", Device().string()};
        words.insert(words.end(), more.begin(), more.end());
        auto program = std::make_unique<Process>(words, Environment(), folder_ / "clock.txt");
        EXPECT_TRUE(program->Started());
        // A window shows before the clock takes stop signals and input; a user acts on it later.
        WaitUntil([&] { return program->Ready() || !program->Running(); });
        return program;
    }

    // A headless shot of the device at the time given: what the window must show.
    Picture Shot(const std::string& time) {
        const fs::path file = folder_ / "shot.bmp";
        const std::vector<std::string> words = {ZUBO_BINARY_DIR "/zuboclock", "--headless", "--device", Device().string(),
                                                "--time", time, "--screenshot", file.string()};
        const test::ProgramRun shot = test::RunProgram(words.front(), {words.begin() + 1, words.end()}, Environment());
        EXPECT_EQ(shot.status, 0) << shot.out << shot.err;
        return ReadShot(file);
    }

    std::string X(const std::string& command) const { return Run(command); }

    // The program's window, once it shows; empty when none does in time.
    std::string Window() const {
        std::string id;
        WaitUntil([&] {
            id = X("xdotool search --onlyvisible --class zuboclock");
            return !id.empty();
        });
        return id.substr(0, id.find('\n'));
    }

    // The window's top-left corner on the X screen.
    std::pair<int, int> Position(const std::string& window) const {
        const std::string text = X("xdotool getwindowgeometry --shell " + window);
        int x = -1;
        int y = -1;
        const std::size_t at = text.find("X=");
        if (at != std::string::npos) std::sscanf(text.c_str() + at, "X=%d\nY=%d", &x, &y);
        return {x, y};
    }

    Picture Capture() const {
        const std::string bytes = X("import -window root -depth 8 ppm:-");
        Picture picture;
        int maximum = 0;
        int used = 0;
        if (std::sscanf(bytes.c_str(), "P6 %d %d %d%n", &picture.width, &picture.height, &maximum, &used) != 3) return {};
        const std::size_t start = static_cast<std::size_t>(used) + 1;
        if (picture.width != kScreenWidth || picture.height != kScreenHeight ||
            bytes.size() != start + static_cast<std::size_t>(kScreenWidth * kScreenHeight * 3)) {
            return {};
        }
        for (std::size_t i = start; i < bytes.size(); i += 3) {
            picture.pixels.push_back(static_cast<unsigned char>(bytes[i]) << 16 |
                                     static_cast<unsigned char>(bytes[i + 1]) << 8 | static_cast<unsigned char>(bytes[i + 2]));
        }
        return picture;
    }

    // Waits until the X screen shows what is expected; false (with what differed) when it never does.
    ::testing::AssertionResult Shows(const Expected& expected, std::chrono::milliseconds limit = std::chrono::seconds(20)) const {
        std::string described;
        int wrong = -1;
        const bool shown = WaitUntil(
            [&] {
                const Picture screen = Capture();
                if (screen.pixels.empty()) return false;
                described.clear();
                wrong = CountWrong(screen, expected, described);
                return wrong == 0;
            },
            limit);
        if (shown) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << wrong << " pixels of the X screen differ: " << described;
    }

    fs::path folder_;
};

// A round skin: a disc of one colour on a ground of another, and a pocket of the ground's colour
// inside the disc, which stays part of the widget.
constexpr test::Colour kGround = 0x28C878;
constexpr test::Colour kDisc = 0xFAF00A;

bool InDisc(int x, int y) { return (x - 120) * (x - 120) + (y - 160) * (y - 160) <= 90 * 90; }
test::Colour RoundSkin(int x, int y) {
    const bool inPocket = x >= 110 && x < 130 && y >= 120 && y < 140;
    return InDisc(x, y) && !inPocket ? kDisc : kGround;
}

// A time pinned for a while: the clock never sees the next second, so the picture stays still.
std::string Pinned(const char* time, int halfSeconds) {
    std::string script;
    for (int i = 0; i < halfSeconds; ++i) script += std::string("time ") + time + "\nwait 500\n";
    return script;
}

TEST_F(WidgetRun, TheDesktopShowsAroundTheDialAndAroundASkinsBackgroundAfterAStep) {
    ASSERT_TRUE(test::WriteHandlessSkin(Skins() / "Round", RoundSkin));
    const Picture face = Shot("10:08:30");
    ASSERT_EQ(face.pixels.size(), 240u * 320u);
    const fs::path script = folder_ / "step.txt";
    // The step shows at the next redraw, which needs a new second: the skin looks the same at any.
    std::ofstream(script) << Pinned("10:08:30", 16) << "press up\n" << Pinned("10:08:31", 120);
    const std::unique_ptr<Process> clock = Start({"--widget", "--above", "--time", "10:08:30", "--script", script.string()});
    const std::string window = Window();
    ASSERT_FALSE(window.empty()) << ReadText(folder_ / "clock.txt");
    // The default place: the middle of the screen, 480 x 640 at the default scale of 2.
    const int left = (kScreenWidth - 480) / 2;
    const int top = (kScreenHeight - 640) / 2;
    EXPECT_TRUE(Shows({left, top, 2, [&](int x, int y) { return face.At(x, y); }, InDial}, std::chrono::seconds(8)));
    EXPECT_TRUE(Shows({left, top, 2, [](int x, int y) { return test::Shown565(RoundSkin(x, y)); }, InDisc}));

    EXPECT_EQ(X("xprop -id " + window + " _NET_WM_STATE _MOTIF_WM_HINTS _NET_WM_DESKTOP"),
              "_NET_WM_STATE(ATOM) = _NET_WM_STATE_ABOVE, _NET_WM_STATE_STICKY, _NET_WM_STATE_SKIP_TASKBAR, "
              "_NET_WM_STATE_SKIP_PAGER\n"
              "_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x2, 0x0, 0x0, 0x0, 0x0\n"
              "_NET_WM_DESKTOP(CARDINAL) = 4294967295\n");
    EXPECT_EQ(clock->Stop(), 0);
}

TEST_F(WidgetRun, TheDialsShapeComesBackAtTheStepFromASkinToTheBuiltInFace) {
    ASSERT_TRUE(test::WriteHandlessSkin(Skins() / "Round", RoundSkin));
    const Picture face = Shot("10:08:31");
    ASSERT_EQ(face.pixels.size(), 240u * 320u);
    std::ofstream(Skins() / "ZuboClockData") << "1";
    const fs::path script = folder_ / "step.txt";
    std::ofstream(script) << Pinned("10:08:30", 16) << "press down\n" << Pinned("10:08:31", 120);
    const std::unique_ptr<Process> clock = Start({"--widget", "--time", "10:08:30", "--script", script.string()});
    ASSERT_FALSE(Window().empty()) << ReadText(folder_ / "clock.txt");
    const int left = (kScreenWidth - 480) / 2;
    const int top = (kScreenHeight - 640) / 2;
    EXPECT_TRUE(Shows({left, top, 2, [](int x, int y) { return test::Shown565(RoundSkin(x, y)); }, InDisc}, std::chrono::seconds(8)));
    EXPECT_TRUE(Shows({left, top, 2, [&](int x, int y) { return face.At(x, y); }, InDial}));
    EXPECT_EQ(clock->Stop(), 0);
}

TEST_F(WidgetRun, ASkinAllBlackShowsInFull) {
    ASSERT_TRUE(test::WriteHandlessSkin(Skins() / "Black", [](int, int) { return test::Colour{0}; }));
    std::ofstream(Skins() / "ZuboClockData") << "1";
    const std::unique_ptr<Process> clock = Start({"--widget"});
    ASSERT_FALSE(Window().empty()) << ReadText(folder_ / "clock.txt");
    const int left = (kScreenWidth - 480) / 2;
    const int top = (kScreenHeight - 640) / 2;
    EXPECT_TRUE(Shows({left, top, 2, [](int, int) { return std::uint32_t{0}; }, [](int, int) { return true; }}));
    EXPECT_EQ(clock->Stop(), 0);
}

TEST_F(WidgetRun, ARightButtonDragMovesTheWidgetAndTheNextStartOpensThere) {
    std::unique_ptr<Process> clock = Start({"--widget", "--below"});
    std::string window = Window();
    ASSERT_FALSE(window.empty()) << ReadText(folder_ / "clock.txt");
    EXPECT_EQ(X("xprop -id " + window + " _NET_WM_STATE"),
              "_NET_WM_STATE(ATOM) = _NET_WM_STATE_BELOW, _NET_WM_STATE_STICKY, _NET_WM_STATE_SKIP_TASKBAR, "
              "_NET_WM_STATE_SKIP_PAGER\n");
    const std::pair<int, int> centred{(kScreenWidth - 480) / 2, (kScreenHeight - 640) / 2};
    ASSERT_EQ(Position(window), centred);
    // The press must land on the dial, so the window has to show it (and take its shape) first.
    ASSERT_TRUE(WaitUntil([&] {
        const Picture screen = Capture();
        return !screen.pixels.empty() && screen.At(400, 350) != 0xFFFFFF && screen.At(280, 350) != 0xFFFFFF;
    }));
    // Down on the dial's middle, two moves, and up: the window follows by (60, 40).
    X("xdotool mousemove 400 350 mousedown 3 mousemove 430 370 mousemove 460 390 mouseup 3");
    const std::pair<int, int> moved{centred.first + 60, centred.second + 40};
    EXPECT_TRUE(WaitUntil([&] { return Position(window) == moved; })) << Position(window).first << "," << Position(window).second;
    // The right button is no stylus: a tap would have ended the clock.
    EXPECT_TRUE(clock->Running());
    EXPECT_EQ(clock->Stop(), 0);

    // The place is the host's: one file in the user's configuration folder, none in the device.
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(Config() / "zuboclock")) kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    for (const auto& entry : fs::recursive_directory_iterator(Device())) {
        if (!entry.is_regular_file()) continue;
        EXPECT_NE(ReadText(entry.path()), ReadText(kept.front())) << entry.path();
    }

    clock = Start({"--widget"});
    window = Window();
    EXPECT_EQ(Position(window), moved);
    EXPECT_EQ(clock->Stop(), 0);

    // A place off every screen (the screen it was saved on is gone) opens at the default.
    const std::string saved = ReadText(kept.front());
    std::ofstream(kept.front(), std::ios::binary) << "5000 5000" << saved.substr(saved.find('\n'));
    clock = Start({"--widget"});
    window = Window();
    EXPECT_EQ(Position(window), centred);
    EXPECT_EQ(clock->Stop(), 0);
}

// A background with many levels of every channel, whose hands never show: the picture never changes,
// so only the backlight can change what the window shows.
test::Colour Ramp(int x, int y) {
    return static_cast<test::Colour>((x + y) & 0xFF) << 16 | static_cast<test::Colour>((3 * x) & 0xFF) << 8 |
           static_cast<test::Colour>((5 * y) & 0xFF);
}

TEST_F(WidgetRun, NightHoursDimTheWindowExactlyFromTheirStartUntilAScriptSetsTheDay) {
    ASSERT_TRUE(test::WriteHandlessSkin(Skins() / "Ramp", Ramp));
    std::ofstream(Skins() / "ZuboClockData") << "1";
    const fs::path script = folder_ / "night.txt";
    // Day, then a second before the night, then after a while the morning.
    std::ofstream(script) << "wait 6000\ntime 21:59:59\nwait 7000\ntime 07:00:00\n";
    const std::unique_ptr<Process> clock =
        Start({"--scale", "1", "--time", "12:00:00", "--night", "22:00-07:00@40", "--script", script.string()});
    ASSERT_FALSE(Window().empty()) << ReadText(folder_ / "clock.txt");
    const int left = (kScreenWidth - 240) / 2;
    const int top = (kScreenHeight - 320) / 2;
    const auto everywhere = [](int, int) { return true; };
    const auto day = [](int x, int y) { return test::Shown565(Ramp(x, y)); };
    const auto night = [](int x, int y) { return device::DimPixel(test::Shown565(Ramp(x, y)), 40); };
    EXPECT_TRUE(Shows({left, top, 1, day, everywhere}, std::chrono::seconds(6)));
    EXPECT_TRUE(Shows({left, top, 1, night, everywhere}));
    EXPECT_TRUE(Shows({left, top, 1, day, everywhere}));
    EXPECT_EQ(clock->Stop(), 0);
}

}  // namespace
}  // namespace zubo::host
