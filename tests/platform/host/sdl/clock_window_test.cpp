// The real program in a window under Xvfb: what taskbars and window lists read of its window,
// quick presses and clicks, stop signals, and the X server going away under it.
#include <gtest/gtest.h>
#include <png.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "x_server.h"

// Last: Xlib's macros (None, Success, Bool) would break the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace zubo::probe {
namespace {

namespace fs = std::filesystem;

using test::ReadText;

// A PNG file's pixels as 0xAARRGGBB, as _NET_WM_ICON holds them; empty when it cannot be read.
std::vector<std::uint32_t> ReadArgb(const fs::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return {};
    image.format = PNG_FORMAT_BGRA;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(image.width) * image.height);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
    return pixels;
}

// The sizes and pixels of a window's _NET_WM_ICON, read with Xlib.
std::map<int, std::vector<std::uint32_t>> WindowIcons(const std::string& display, unsigned long window) {
    std::map<int, std::vector<std::uint32_t>> icons;
    ::Display* const connection = XOpenDisplay(display.c_str());
    if (!connection) return icons;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom property = XInternAtom(connection, "_NET_WM_ICON", False);
    if (XGetWindowProperty(connection, window, property, 0, 1 << 20, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success && data && format == 32) {
        // Format 32 comes as longs.
        const auto* const values = reinterpret_cast<const unsigned long*>(data);
        for (unsigned long i = 0; i + 2 <= count;) {
            const auto width = static_cast<int>(values[i]), height = static_cast<int>(values[i + 1]);
            const unsigned long pixels = static_cast<unsigned long>(width) * static_cast<unsigned long>(height);
            if (width != height || i + 2 + pixels > count) break;
            std::vector<std::uint32_t>& icon = icons[width];
            for (unsigned long p = 0; p < pixels; ++p) icon.push_back(static_cast<std::uint32_t>(values[i + 2 + p]));
            i += 2 + pixels;
        }
    }
    if (data) XFree(data);
    XCloseDisplay(connection);
    return icons;
}

// The real clock on a device with five skins (none of them loads, so the built-in face shows).
class ClockWindowTest : public XServerTest {
protected:
    void SetUp() override {
        XServerTest::SetUp();
        if (IsSkipped()) return;
        root_ = scratch_.Path();
        ASSERT_FALSE(root_.empty());
        for (const char* skin : {"a", "b", "c", "d", "e"}) fs::create_directories(Program() / "skins" / skin);
        std::ofstream(Program() / "ZuboClock.exe") << "program";
        SetSkinChoice("0");
    }
    void TearDown() override { clock_.reset(); }

    fs::path Program() const { return root_ / "device" / "My Documents" / "ZuboClock"; }
    void SetSkinChoice(const std::string& text) const { std::ofstream(Program() / "skins" / "ZuboClockData") << text; }
    std::string SkinChoice() const { return ReadText(Program() / "skins" / "ZuboClockData"); }
    std::string Errors() const { return ReadText(root_ / "stderr"); }

    // Starts the clock and returns its window, found by its title; 0 when none shows.
    unsigned long Start() {
        // Under the sanitizers the leak check would report what the system's D-Bus library keeps until exit.
        clock_ = std::make_unique<Child>(
            std::vector<std::string>{ZUBO_BINARY_DIR "/zuboclock", "--device", (root_ / "device").string(), "--mute"},
            test::Overridden(scratch_.Environment(), {"DISPLAY=" + display_, "ASAN_OPTIONS=detect_leaks=0"}), 1,
            (root_ / "stderr").string());
        if (!clock_->Started()) return 0;
        return std::strtoul(Run("timeout 20 xdotool search --sync --name '^Zubo Clock$'").c_str(), nullptr, 10);
    }

    void Focus(unsigned long window) const { Run("xdotool windowfocus --sync " + std::to_string(window)); }

    fs::path root_;
    std::unique_ptr<Child> clock_;
};

TEST_F(ClockWindowTest, WindowListsReadTheTitleAndTheIconAndNoDialog) {
    const unsigned long window = Start();
    ASSERT_NE(window, 0u) << "xdotool search --name finds no window titled Zubo Clock";
    EXPECT_EQ(Run("xprop -id " + std::to_string(window) + " WM_NAME _NET_WM_NAME WM_TRANSIENT_FOR"),
              "WM_NAME(STRING) = \"Zubo Clock\"\n"
              "_NET_WM_NAME(UTF8_STRING) = \"Zubo Clock\"\n"
              "WM_TRANSIENT_FOR:  not found.\n");
    const std::map<int, std::vector<std::uint32_t>> icons = WindowIcons(display_, window);
    for (const int size : {16, 32, 48, 64}) {
        ASSERT_TRUE(icons.contains(size)) << size;
        EXPECT_EQ(icons.at(size).size(), static_cast<std::size_t>(size) * size);
        // The installed icon of that size, where the build draws one, is the same picture.
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const fs::path installed = fs::path(ZUBO_BINARY_DIR) / "icons" / folder / "zuboclock.png";
        if (fs::exists(installed)) {
            EXPECT_EQ(icons.at(size), ReadArgb(installed)) << installed;
        }
    }
}

TEST_F(ClockWindowTest, QuickPressesEachStepTheSkinAndAQuickClickIsATap) {
    const unsigned long window = Start();
    ASSERT_NE(window, 0u);
    Focus(window);
    // xdotool's own pace: 12 ms between the keys, each held for no time at all.
    Run("xdotool key Up Up Up Up");
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    // Past the time in which a click counts as the one that brought the window to the front.
    Run("xdotool mousemove 240 320 click 1");
    EXPECT_EQ(clock_->Wait(std::chrono::seconds(10)), 0) << "the click did not end the clock";
    EXPECT_EQ(SkinChoice(), "4");
}

TEST_F(ClockWindowTest, StopSignalsEndTheClockTheRegularWayAtOnce) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SetSkinChoice("7");
        ASSERT_NE(Start(), 0u) << signal;
        // The clock draws, then waits for the next second.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const auto sent = std::chrono::steady_clock::now();
        kill(clock_->Pid(), signal);
        EXPECT_EQ(clock_->Wait(std::chrono::seconds(5)), 0) << signal;
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent);
        std::cout << "[ measured ] signal " << signal << " ended the clock in " << ms.count() << " ms\n";
        // Generous, for a loaded machine: the wait it ends lasts up to a second.
        EXPECT_LT(ms.count(), 250) << signal;
        EXPECT_EQ(SkinChoice(), "1") << signal;
        EXPECT_EQ(Errors(), "") << signal;
    }
}

// A second start finds the first copy before it opens anything of its own: even against a frozen
// first copy, for the second it waits, no second window appears on the screen.
TEST_F(ClockWindowTest, ASecondStartShowsNoWindowOfItsOwn) {
    ASSERT_NE(Start(), 0u);
    const auto visible = [&] { return Run("xdotool search --onlyvisible --maxdepth 1 --name '.*' | wc -l"); };
    const std::string before = visible();
    ASSERT_EQ(before, "2\n") << "the root window and the clock's";
    kill(clock_->Pid(), SIGSTOP);
    Child second({ZUBO_BINARY_DIR "/zuboclock", "--device", (root_ / "device").string(), "--mute"},
                 test::Overridden(scratch_.Environment(), {"DISPLAY=" + display_, "ASAN_OPTIONS=detect_leaks=0"}), 1,
                 (root_ / "second_err").string());
    ASSERT_TRUE(second.Started());
    int status = -1;
    int looks = 0;
    while ((status = second.Wait(std::chrono::milliseconds(1))) < 0 && looks < 2000) {
        EXPECT_EQ(visible(), before) << "a second window showed";
        ++looks;
    }
    kill(clock_->Pid(), SIGCONT);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(ReadText(root_ / "second_err"), "zuboclock: the clock already running on this device does not answer\n");
    EXPECT_GT(looks, 5);
    kill(clock_->Pid(), SIGTERM);
    EXPECT_EQ(clock_->Wait(std::chrono::seconds(10)), 0);
}

// Under nohup (SIGHUP ignored from the start) the clock outlives the terminal that started it.
TEST_F(ClockWindowTest, AStopSignalIgnoredAtTheStartStaysIgnored) {
    clock_ = std::make_unique<Child>(
        std::vector<std::string>{"/bin/sh", "-c", "trap '' HUP; exec \"$0\" --device \"$1\" --mute",
                                 ZUBO_BINARY_DIR "/zuboclock", (root_ / "device").string()},
        test::Overridden(scratch_.Environment(), {"DISPLAY=" + display_, "ASAN_OPTIONS=detect_leaks=0"}), 1,
        (root_ / "stderr").string());
    ASSERT_TRUE(clock_->Started());
    ASSERT_FALSE(Run("timeout 20 xdotool search --sync --name '^Zubo Clock$'").empty());
    for (int i = 0; i < 500 && !test::CatchesSignal(clock_->Pid(), SIGTERM); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(test::CatchesSignal(clock_->Pid(), SIGHUP));
    kill(clock_->Pid(), SIGHUP);
    EXPECT_EQ(clock_->Wait(std::chrono::milliseconds(500)), -1) << "SIGHUP ended the clock";
    kill(clock_->Pid(), SIGTERM);
    EXPECT_EQ(clock_->Wait(std::chrono::seconds(10)), 0);
    EXPECT_EQ(Errors(), "");
}

// SDL's audio runs only while a sound plays: the beep of the start-up, then nothing until a skin
// step beeps again (SDL's dummy driver stands in for a sound card).
// Idle, the clock sleeps once a second, until just after the next one: a present waits for no answer
// of the X server. Its sleeps are the voluntary context switches of its threads.
TEST_F(ClockWindowTest, AnIdleWindowWakesOnceASecond) {
    ASSERT_NE(Start(), 0u);
    const auto sleeps = [&] {
        long count = 0;
        for (const fs::directory_entry& task : fs::directory_iterator("/proc/" + std::to_string(clock_->Pid()) + "/task")) {
            std::ifstream status(task.path() / "status");
            for (std::string line; std::getline(status, line);) {
                if (line.starts_with("voluntary_ctxt_switches:")) count += std::atol(line.c_str() + line.find(':') + 1);
            }
        }
        return count;
    };
    // Past the start-up's round trips to the X server, which a loaded machine draws out: until a
    // second passes with no more than two sleeps.
    long before = sleeps();
    for (int second = 0; second < 30; ++second) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const long now = sleeps();
        const bool settled = now - before <= 2;
        before = now;
        if (settled) break;
    }
    // Twice a second would be 16; a loaded X server that is slow to read a present adds a few.
    constexpr int kSeconds = 8;
    std::this_thread::sleep_for(std::chrono::seconds(kSeconds));
    EXPECT_LE(sleeps() - before, kSeconds * 3 / 2);
    kill(clock_->Pid(), SIGTERM);
    EXPECT_EQ(clock_->Wait(std::chrono::seconds(10)), 0);
}

TEST_F(ClockWindowTest, AudioThreadsRunOnlyWhileASoundPlays) {
    clock_ = std::make_unique<Child>(
        std::vector<std::string>{ZUBO_BINARY_DIR "/zuboclock", "--device", (root_ / "device").string()},
        test::Overridden(scratch_.Environment(),
                         {"DISPLAY=" + display_, "ASAN_OPTIONS=detect_leaks=0", "SDL_AUDIODRIVER=dummy"}),
        1, (root_ / "stderr").string());
    ASSERT_TRUE(clock_->Started());
    const unsigned long window = std::strtoul(Run("timeout 20 xdotool search --sync --name '^Zubo Clock$'").c_str(), nullptr, 10);
    ASSERT_NE(window, 0u);
    const auto threads = [&] {
        return std::distance(fs::directory_iterator("/proc/" + std::to_string(clock_->Pid()) + "/task"), fs::directory_iterator());
    };
    const auto waitFor = [&](long count) {
        for (int i = 0; i < 1000; ++i) {
            if (threads() == count) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    };
    EXPECT_TRUE(waitFor(1)) << "SDL's audio stays after the start-up beep";
    Focus(window);
    Run("xdotool key Up");
    EXPECT_TRUE(waitFor(2)) << "the skin step's beep plays on no audio thread";
    EXPECT_TRUE(waitFor(1)) << "SDL's audio stays after the skin step's beep";
    kill(clock_->Pid(), SIGTERM);
    EXPECT_EQ(clock_->Wait(std::chrono::seconds(10)), 0);
    EXPECT_EQ(SkinChoice(), "1");
}

TEST_F(ClockWindowTest, ALostDisplayEndsTheClockOnceWithItsChoiceSaved) {
    SetSkinChoice("7");
    ASSERT_NE(Start(), 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(xvfb_->Pid(), SIGTERM);
    // A clock that spun on the dead connection would never end.
    EXPECT_EQ(clock_->Wait(std::chrono::seconds(10)), 1);
    EXPECT_EQ(Errors(), "zuboclock: the display went away\n");
    EXPECT_EQ(SkinChoice(), "1");
}

}  // namespace
}  // namespace zubo::probe
