// The real program's window under Xvfb as a user sees it on the X screen: the widget's shape over
// the desktop, its window manager hints, its place dragged with the right button and kept between
// runs, and the backlight at night.
#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/backlight.h"
#include "platform/host/sdl/sdl_widget_alpha.h"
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
    bool Running() const { return test::StillRunning(pid_); }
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
    std::uint32_t outside = kDesktop;  // what shows where the device's screen does not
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
            const std::uint32_t want = shown ? expected.pixel(deviceX, deviceY) : expected.outside;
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
    WidgetRun(int width = kScreenWidth, int height = kScreenHeight)
        : XServerTest(std::to_string(width) + "x" + std::to_string(height) + "x24", {"-wr", "-noreset"}),
          width_(width),
          height_(height) {}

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

    // The program's window, once it shows (one other than those given); empty when none does in time.
    std::string Window(const std::vector<std::string>& others = {}) const {
        std::string found;
        WaitUntil([&] {
            std::istringstream ids(X("xdotool search --onlyvisible --class zuboclock"));
            for (std::string id; std::getline(ids, id);) {
                if (std::find(others.begin(), others.end(), id) == others.end()) found = id;
            }
            return !found.empty();
        });
        return found;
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
        if (picture.width != width_ || picture.height != height_ ||
            bytes.size() != start + static_cast<std::size_t>(width_ * height_ * 3)) {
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

    // Whether the program's window is on the screen (mapped, not hidden by the window manager).
    bool Viewable(const std::string& window) const {
        return X("xwininfo -id " + window).find("Map State: IsViewable") != std::string::npos;
    }

    // The window's depth in bits.
    std::string Depth(const std::string& window) const {
        const std::string text = X("xwininfo -id " + window);
        const std::size_t at = text.find("Depth: ");
        return at == std::string::npos ? "" : text.substr(at + 7, text.find('\n', at) - at - 7);
    }

    // Runs the program to its end with the options after --device (a second copy's request).
    test::ProgramRun Ask(const std::vector<std::string>& more) const {
        std::vector<std::string> arguments = {"--device", Device().string()};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return test::RunProgram(ZUBO_BINARY_DIR "/zuboclock", arguments, Environment());
    }

    int width_;
    int height_;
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
    // Its script pins the time for a minute more: the stop cuts it short, and the run says so.
    EXPECT_EQ(clock->Stop(), 1);
    EXPECT_NE(ReadText(folder_ / "clock.txt").find("zuboclock: the clock was closed before its script ended (at line "),
              std::string::npos);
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
    // Its script pins the time for a while more: the stop cuts it short, and the run says so.
    EXPECT_EQ(clock->Stop(), 1);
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

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// The one file in the folder, but for the temporary one (.name.new-...) that a replacement is
// written to; an empty path when there is not exactly one.
fs::path OnlyFile(const fs::path& folder) {
    std::error_code error;
    std::vector<fs::path> files;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (!entry->path().filename().string().starts_with(".")) files.push_back(entry->path());
    }
    return files.size() == 1 ? files.front() : fs::path();
}

// The same X screen under openbox, a window manager that focuses a window only when it is clicked
// and that implements showing the desktop; a test that needs a compositor starts xcompmgr too.
class WidgetUnderWindowManager : public WidgetRun {
protected:
    using WidgetRun::WidgetRun;

    void SetUp() override {
        WidgetRun::SetUp();
        if (IsSkipped()) return;
        if (X("command -v openbox wmctrl").empty()) GTEST_SKIP() << "openbox and wmctrl are needed (Debian: openbox, wmctrl)";
        openbox_ = std::make_unique<probe::Child>(std::vector<std::string>{"openbox"},
                                                  std::vector<std::string>{"DISPLAY=" + display_}, 1, "/dev/null");
        ASSERT_TRUE(WaitUntil([&] { return X("wmctrl -m").find("Openbox") != std::string::npos; }));
    }

    // Starts xcompmgr and waits until it owns the compositing selection.
    void StartCompositor() {
        if (X("command -v xcompmgr").empty()) GTEST_SKIP() << "xcompmgr is needed (Debian: xcompmgr)";
        compositor_ = std::make_unique<probe::Child>(std::vector<std::string>{"xcompmgr"},
                                                     std::vector<std::string>{"DISPLAY=" + display_}, 1, "/dev/null");
        // It paints a grey ground of its own over the white root once it composites.
        ASSERT_TRUE(WaitUntil([&] {
            const Picture screen = Capture();
            return !screen.pixels.empty() && screen.At(0, 0) != kDesktop;
        }));
    }

    std::string Focused() const {
        const std::string text = X("xdotool getwindowfocus");
        return text.substr(0, text.find('\n'));
    }

    std::unique_ptr<probe::Child> openbox_;
    std::unique_ptr<probe::Child> compositor_;
};

TEST_F(WidgetUnderWindowManager, TheFirstRightDragOnAnUnfocusedWidgetMovesItAndAWindowManagersMoveIsKept) {
    std::unique_ptr<Process> clock = Start({"--widget"});
    std::string window = Window();
    ASSERT_FALSE(window.empty()) << ReadText(folder_ / "clock.txt");
    const std::pair<int, int> centred{(kScreenWidth - 480) / 2, (kScreenHeight - 640) / 2};
    ASSERT_EQ(Position(window), centred);
    ASSERT_TRUE(WaitUntil([&] {
        const Picture screen = Capture();
        return !screen.pixels.empty() && screen.At(400, 350) != kDesktop;
    }));
    // openbox focuses no new widget: the drag's press is the one that focuses it.
    EXPECT_NE(Focused(), window);
    X("xdotool mousemove 400 350 mousedown 3 mousemove 430 370 mousemove 460 390 mouseup 3");
    const std::pair<int, int> dragged{centred.first + 60, centred.second + 40};
    EXPECT_TRUE(WaitUntil([&] { return Position(window) == dragged; })) << Position(window).first << "," << Position(window).second;
    fs::path kept;
    ASSERT_TRUE(WaitUntil([&] {
        kept = OnlyFile(Config() / "zuboclock");
        return !kept.empty() && FirstLine(ReadText(kept)) == "220 70";
    })) << "the drag kept no place";

    // The window manager moves it (as Alt and a drag would): kept when the clock closes.
    X("wmctrl -i -r " + window + " -e 0,100,50,-1,-1");
    EXPECT_TRUE(WaitUntil([&] { return Position(window) == std::pair<int, int>{100, 50}; }));
    EXPECT_EQ(clock->Stop(), 0);
    EXPECT_EQ(FirstLine(ReadText(kept)), "100 50");

    clock = Start({"--widget"});
    window = Window();
    EXPECT_EQ(Position(window), (std::pair<int, int>{100, 50}));
    // Nothing moved: nothing is written.
    const auto written = fs::last_write_time(kept);
    const std::string before = ReadText(kept);
    EXPECT_EQ(clock->Stop(), 0);
    EXPECT_EQ(fs::last_write_time(kept), written);
    EXPECT_EQ(ReadText(kept), before);
}

TEST_F(WidgetUnderWindowManager, ShowingTheDesktopLeavesTheBelowWidgetOnIt) {
    const std::unique_ptr<Process> clock = Start({"--widget", "--below"});
    const std::string widget = Window();
    ASSERT_FALSE(widget.empty()) << ReadText(folder_ / "clock.txt");
    // A plain window of another device beside it, which showing the desktop hides.
    const fs::path other = folder_ / "other";
    fs::create_directories(other);
    Process plain({ZUBO_BINARY_DIR "/zuboclock", "--device", other.string(), "--scale", "1"}, Environment(),
                  folder_ / "plain.txt");
    ASSERT_TRUE(WaitUntil([&] { return plain.Ready(); }));
    const std::string window = Window({widget});
    ASSERT_FALSE(window.empty()) << ReadText(folder_ / "plain.txt");
    EXPECT_EQ(X("xprop -id " + widget + " _NET_WM_WINDOW_TYPE"), "_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_DOCK\n");
    X("wmctrl -k on");
    EXPECT_TRUE(WaitUntil([&] { return !Viewable(window); })) << "showing the desktop hid no window";
    EXPECT_TRUE(Viewable(widget));
    X("wmctrl -k off");
    EXPECT_TRUE(WaitUntil([&] { return Viewable(window); }));
    EXPECT_EQ(plain.Stop(), 0);
    EXPECT_EQ(clock->Stop(), 0);
}

// A background of many colours in every pixel: the whole picture is known at any time.
TEST_F(WidgetUnderWindowManager, AWindowManagersFullscreenRequestShowsTheScreenLetterboxed) {
    ASSERT_TRUE(test::WriteHandlessSkin(Skins() / "Ramp", Ramp));
    std::ofstream(Skins() / "ZuboClockData") << "1";
    const std::unique_ptr<Process> clock = Start({"--scale", "1"});
    const std::string window = Window();
    ASSERT_FALSE(window.empty()) << ReadText(folder_ / "clock.txt");
    const auto everywhere = [](int, int) { return true; };
    const auto ramp = [](int x, int y) { return test::Shown565(Ramp(x, y)); };
    X("wmctrl -i -r " + window + " -b add,fullscreen");
    // 800 x 700 holds the screen twice over: scale 2, centred, black around it.
    EXPECT_TRUE(Shows({(kScreenWidth - 480) / 2, (kScreenHeight - 640) / 2, 2, ramp, everywhere, 0x000000}));
    X("wmctrl -i -r " + window + " -b remove,fullscreen");
    EXPECT_TRUE(WaitUntil([&] { return X("xdotool getwindowgeometry " + window).find("240x320") != std::string::npos; }));
    EXPECT_EQ(clock->Stop(), 0);
}

TEST_F(WidgetUnderWindowManager, AClickThroughWidgetLetsTheClickReachTheWindowBelowAndMovesByRequest) {
    // A plain clock of another device under the widget: a tap on the built-in face closes it.
    const fs::path other = folder_ / "other";
    fs::create_directories(other);
    Process plain({ZUBO_BINARY_DIR "/zuboclock", "--device", other.string()}, Environment(), folder_ / "plain.txt");
    ASSERT_TRUE(WaitUntil([&] { return plain.Ready(); }));
    const std::string below = Window();
    ASSERT_FALSE(below.empty()) << ReadText(folder_ / "plain.txt");
    const std::unique_ptr<Process> clock = Start({"--widget", "--above", "--click-through", "--opacity", "50"});
    const std::string window = Window({below});
    ASSERT_FALSE(window.empty()) << ReadText(folder_ / "clock.txt");
    EXPECT_EQ(X("xprop -id " + window + " _NET_WM_WINDOW_OPACITY"), "_NET_WM_WINDOW_OPACITY(CARDINAL) = 2147483647\n");
    ASSERT_EQ(Position(window), (std::pair<int, int>{(kScreenWidth - 480) / 2, (kScreenHeight - 640) / 2}));
    // Focused first, a while before: the click that focuses a window is no tap.
    X("xdotool windowactivate --sync " + below);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    X("xdotool mousemove 400 350 click 1");
    EXPECT_EQ(plain.Wait(), 0) << "the click did not reach the window below";
    X("xdotool mousemove 400 350 mousedown 3 mousemove 450 400 mouseup 3");
    EXPECT_TRUE(clock->Running());
    EXPECT_EQ(Position(window), (std::pair<int, int>{(kScreenWidth - 480) / 2, (kScreenHeight - 640) / 2}));

    // Moved from the command line instead, and kept.
    const test::ProgramRun moved = Ask({"--move", "30,20"});
    EXPECT_EQ(moved.status, 0) << moved.err;
    EXPECT_EQ(moved.out + moved.err, "");
    EXPECT_TRUE(WaitUntil([&] { return Position(window) == std::pair<int, int>{30, 20}; }));
    EXPECT_EQ(FirstLine(ReadText(OnlyFile(Config() / "zuboclock"))), "30 20");
    const test::ProgramRun closed = Ask({"--close"});
    EXPECT_EQ(closed.status, 0) << closed.err;
    EXPECT_EQ(clock->Wait(), 0);
    const test::ProgramRun nobody = Ask({"--move", "1,2"});
    EXPECT_EQ(nobody.status, 1);
    EXPECT_EQ(nobody.err, "zuboclock: the clock is not running on this device\n");
}

TEST_F(WidgetUnderWindowManager, WithACompositorTheWidgetHasAlphaAndNoShape) {
    const std::unique_ptr<Process> plain = Start({"--widget"});
    const std::string shaped = Window();
    ASSERT_FALSE(shaped.empty()) << ReadText(folder_ / "clock.txt");
    // Without a compositor: 24 bits and the X Shape.
    EXPECT_EQ(Depth(shaped), "24");
    EXPECT_EQ(X("xwininfo -shape -id " + shaped).find("No window shape defined"), std::string::npos);
    EXPECT_EQ(plain->Stop(), 0);

    StartCompositor();
    if (IsSkipped()) return;
    const int left = (kScreenWidth - 480) / 2;
    const int top = (kScreenHeight - 640) / 2;
    const std::uint32_t ground = Capture().At(0, 0);
    {
        // The built-in face's dial: black to its rim, whose pixels show the ground through them
        // by the part of them the circle leaves out.
        const std::unique_ptr<Process> dial = Start({"--widget"});
        ASSERT_FALSE(Window().empty()) << ReadText(folder_ / "clock.txt");
        const auto blended = [&](int x, int y) {
            const int alpha = DialCoverage({2, 0, 0}, x - left, y - top);
            std::uint32_t colour = 0;
            for (const int shift : {16, 8, 0}) {
                colour |= static_cast<std::uint32_t>(((ground >> shift & 0xFF) * (255 - alpha) + 127) / 255) << shift;
            }
            return colour;
        };
        std::string wrong;
        const bool smooth = WaitUntil([&] {
            const Picture screen = Capture();
            if (screen.pixels.empty()) return false;
            wrong.clear();
            int shades = 0;
            for (int y = top; y < top + 640; ++y) {
                for (int x = left; x < left + 480; ++x) {
                    const int alpha = DialCoverage({2, 0, 0}, x - left, y - top);
                    if (alpha == 0 || alpha == 255) continue;
                    ++shades;
                    const std::uint32_t got = screen.At(x, y);
                    const std::uint32_t want = blended(x, y);
                    for (const int shift : {16, 8, 0}) {
                        const int difference = static_cast<int>(got >> shift & 0xFF) - static_cast<int>(want >> shift & 0xFF);
                        if (std::abs(difference) > 1 && wrong.size() < 200) {
                            wrong += std::to_string(x) + "," + std::to_string(y) + " ";
                            break;
                        }
                    }
                }
            }
            return shades > 0 && wrong.empty();
        });
        EXPECT_TRUE(smooth) << "rim pixels that are not the blend of their coverage: " << wrong;
        EXPECT_EQ(dial->Stop(), 0);
    }

    ASSERT_TRUE(test::WriteHandlessSkin(Skins() / "Round", RoundSkin));
    std::ofstream(Skins() / "ZuboClockData") << "1";
    const std::unique_ptr<Process> clock = Start({"--widget"});
    const std::string window = Window();
    ASSERT_FALSE(window.empty()) << ReadText(folder_ / "clock.txt");
    EXPECT_EQ(Depth(window), "32");
    EXPECT_NE(X("xwininfo -shape -id " + window).find("No window shape defined"), std::string::npos);
    // The compositor's own ground shows exactly where the alpha leaves the skin's outside out.
    const auto skin = [](int x, int y) { return test::Shown565(RoundSkin(x, y)); };
    EXPECT_TRUE(Shows({left, top, 2, skin, InDisc, ground}));
    // The compositor goes: the X Shape takes over, and the desktop shows around the disc again.
    compositor_.reset();
    EXPECT_TRUE(Shows({left, top, 2, skin, InDisc}));
    EXPECT_EQ(X("xwininfo -shape -id " + window).find("No window shape defined"), std::string::npos);
    EXPECT_EQ(clock->Stop(), 0);
}

// Two monitors side by side on one X screen, named as XRandR names them.
class WidgetOnMonitors : public WidgetUnderWindowManager {
protected:
    WidgetOnMonitors() : WidgetUnderWindowManager(1600, 700) {}

    // Puts the monitors of the names at x = 0 and x = 800.
    void Arrange(const std::string& first, const std::string& second) const {
        // One command a call: the display is set for the first command of a line only.
        X("xrandr --delmonitor LEFT");
        X("xrandr --delmonitor RIGHT");
        X("xrandr --setmonitor " + first + " 800/211x700/185+0+0 none");
        X("xrandr --setmonitor " + second + " 800/211x700/185+800+0 none");
    }
};

TEST_F(WidgetOnMonitors, ThePlaceIsKeptOnItsMonitorWhereverThatMonitorGoes) {
    Arrange("LEFT", "RIGHT");
    if (X("xrandr --listmonitors").find("RIGHT") == std::string::npos) GTEST_SKIP() << "this X server has no XRandR monitors";
    std::unique_ptr<Process> clock = Start({"--widget"});
    std::string window = Window();
    ASSERT_FALSE(window.empty()) << ReadText(folder_ / "clock.txt");
    EXPECT_EQ(Ask({"--move", "900,30"}).status, 0);
    EXPECT_TRUE(WaitUntil([&] { return Position(window) == std::pair<int, int>{900, 30}; }));
    EXPECT_EQ(clock->Stop(), 0);
    const std::vector<std::string> kept = Lines(ReadText(OnlyFile(Config() / "zuboclock")));
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0], "100 30");
    EXPECT_EQ(kept[2], "RIGHT");

    Arrange("RIGHT", "LEFT");
    clock = Start({"--widget"});
    window = Window();
    EXPECT_EQ(Position(window), (std::pair<int, int>{100, 30}));
    EXPECT_EQ(clock->Stop(), 0);
}

// A big screen whose X resources say 192 dpi.
class ClockAtHighDpi : public WidgetRun {
protected:
    ClockAtHighDpi() : WidgetRun(1200, 1400) {}
};

TEST_F(ClockAtHighDpi, TheDefaultScaleFollowsXftDpiAndAGivenScaleWins) {
    std::ofstream(folder_ / "resources") << "Xft.dpi: 192\n";
    X("xrdb -nocpp -merge " + (folder_ / "resources").string());
    ASSERT_NE(X("xrdb -query"), "");
    std::unique_ptr<Process> clock = Start({});
    std::string window = Window();
    ASSERT_FALSE(window.empty()) << ReadText(folder_ / "clock.txt");
    EXPECT_NE(X("xdotool getwindowgeometry " + window).find("960x1280"), std::string::npos)
        << X("xdotool getwindowgeometry " + window);
    EXPECT_EQ(clock->Stop(), 0);
    clock = Start({"--scale", "2"});
    window = Window();
    EXPECT_NE(X("xdotool getwindowgeometry " + window).find("480x640"), std::string::npos)
        << X("xdotool getwindowgeometry " + window);
    EXPECT_EQ(clock->Stop(), 0);
}

}  // namespace
}  // namespace zubo::host
