// The real program's window on sway as a user sees it: the picture that grim captures equals the
// headless clock's at the same second, scaled as the options and the output ask; keys, the
// compositor's close and stop signals end it the regular way with its skin choice saved, and the
// compositor's loss ends it with one line and exit 1.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/window/screen_layout.h"
#include "tests/platform/host/wayland/compositor.h"
#include "tests/platform/host/wayland/picture_match.h"

namespace zubo::wayland_test {
namespace {

using std::chrono::steady_clock;

class WaylandWindow : public CompositorTest {};

TEST_F(WaylandWindow, ShowsTheHeadlessPictureScaledAsTheOptionsAsk) {
    struct Case {
        std::vector<std::string> options;
        host::ScreenPlacement placement;  // where the screen lies on the output
    };
    // Fullscreen on 800 x 700: the largest whole scale, 2, centred with black bars.
    const Case cases[] = {
        {{"--scale", "2"}, {2, 0, 0}},
        {{"--scale", "1"}, {1, 0, 0}},
        {{"--fullscreen"}, {2, 160, 30}},
    };
    for (const Case& c : cases) {
        const std::string name = c.options.front();
        std::vector<std::string> options = {"--time", "10:08:00"};
        options.insert(options.end(), c.options.begin(), c.options.end());
        const steady_clock::time_point started = steady_clock::now();
        NobodyProcess& clock = StartClock(options);
        ASSERT_TRUE(WaitForWindow(clock)) << name << ": " << ClockLog();
        const int width = 240 * c.placement.scale;
        const int height = 320 * c.placement.scale;
        EXPECT_EQ(CompareWithHeadless(*this, started, c.placement, c.placement.left, c.placement.top, width, height), "")
            << name;
        if (c.placement.left > 0) {
            // The bars are black, all the way to the output's edges.
            const Capture left = Grab(0, 0, c.placement.left, kOutputHeight);
            const Capture top = Grab(0, 0, kOutputWidth, c.placement.top);
            for (const Capture& bar : {left, top}) {
                ASSERT_FALSE(bar.pixels.empty()) << name;
                EXPECT_TRUE(std::all_of(bar.pixels.begin(), bar.pixels.end(), [](std::uint32_t p) { return p == 0; }))
                    << name;
            }
        }
        EXPECT_EQ(clock.Stop(), 0) << name;
        EXPECT_EQ(ClockLog(), "") << name;
    }
}

// The skin choice after the up key (from the built-in face to the first skin) and a way to end.
TEST_F(WaylandWindow, KeysTheCompositorsCloseAndStopSignalsEndItWithTheSkinChoiceSaved) {
    struct Case {
        const char* name;
        std::function<void(CompositorTest&, NobodyProcess&)> end;
    };
    const Case cases[] = {
        {"Esc", [](CompositorTest& test, NobodyProcess&) { test.Type({"-k", "Escape"}); }},
        {"Ctrl+Q", [](CompositorTest& test, NobodyProcess&) { test.Type({"-M", "ctrl", "q", "-m", "ctrl"}); }},
        {"the compositor's close", [](CompositorTest& test, NobodyProcess&) { test.Sway("[app_id=zuboclock] kill"); }},
        {"SIGTERM", [](CompositorTest&, NobodyProcess& clock) { kill(clock.Pid(), SIGTERM); }},
        {"SIGINT", [](CompositorTest&, NobodyProcess& clock) { kill(clock.Pid(), SIGINT); }},
    };
    for (const Case& c : cases) {
        std::ofstream(Skins() / "ZuboClockData") << "0";
        GiveToNobody(Skins() / "ZuboClockData");
        NobodyProcess& clock = StartClock({});
        ASSERT_TRUE(WaitForWindow(clock)) << c.name << ": " << ClockLog();
        Type({"-k", "Up"});
        // The step shows as a new face; the choice is written at the end.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        c.end(*this, clock);
        EXPECT_EQ(clock.Wait(), 0) << c.name;
        EXPECT_EQ(test::ReadText(Skins() / "ZuboClockData"), "1") << c.name;
        EXPECT_EQ(ClockLog(), "") << c.name;
    }
}

TEST_F(WaylandWindow, TheCompositorsLossEndsItWithOneLineAndTheSkinChoiceSaved) {
    NobodyProcess& clock = StartClock({});
    ASSERT_TRUE(WaitForWindow(clock)) << ClockLog();
    Type({"-k", "Up"});
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    KillCompositor();
    EXPECT_EQ(clock.Wait(), 1);
    EXPECT_EQ(ClockLog(), "zuboclock: the display went away\n");
    EXPECT_EQ(test::ReadText(Skins() / "ZuboClockData"), "1");
}

TEST_F(WaylandWindow, AServerSideFrameWhereTheCompositorOffersOne) {
    NobodyProcess& clock = StartClock({});
    ASSERT_TRUE(WaitForWindow(clock)) << ClockLog();
    const std::string tree = Sway("-t get_tree");
    // Floating without a frame by the test's configuration, yet not one the client draws itself.
    EXPECT_NE(tree.find("\"app_id\": \"zuboclock\""), std::string::npos) << tree;
    EXPECT_EQ(tree.find("\"border\": \"csd\""), std::string::npos) << tree;
    EXPECT_NE(tree.find("\"name\": \"Zubo Clock\""), std::string::npos) << tree;
    EXPECT_EQ(clock.Stop(), 0);
}

// What the compositor sees of the clock: the protocol's requests, as libwayland logs them.
std::size_t CountAttaches(const std::string& log, std::size_t from, std::size_t to) {
    std::size_t count = 0;
    for (std::size_t at = log.find(".attach(", from); at != std::string::npos && at < to; at = log.find(".attach(", at + 1)) {
        ++count;
    }
    return count;
}

TEST_F(WaylandWindow, AHiddenWindowIsNotDrawnAndShowsTheTimeWhenItComesBack) {
    const steady_clock::time_point started = steady_clock::now();
    NobodyProcess& clock = StartClock({"--time", "10:08:00"}, "clock.log", {"WAYLAND_DEBUG=1"});
    ASSERT_TRUE(WaitForWindow(clock)) << ClockLog();
    Sway("[app_id=zuboclock] move scratchpad");
    // The second hand moves on while the window is away; the clock notices in 1.5 s that no frame comes.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const std::size_t hiddenFrom = ClockLog().size();
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const std::size_t hiddenTo = ClockLog().size();
    Sway("[app_id=zuboclock] scratchpad show, move position 0 0");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(CountAttaches(ClockLog(), hiddenFrom, hiddenTo), 0u);
    EXPECT_EQ(CompareWithHeadless(*this, started, {2, 0, 0}, 0, 0, 480, 640), "");
    EXPECT_EQ(clock.Stop(), 0);
}

// The focused view's process, from sway's window tree; -1 when none is focused.
long FocusedProcess(const std::string& tree) {
    const std::size_t focused = tree.find("\"focused\": true");
    const std::size_t pid = focused == std::string::npos ? focused : tree.find("\"pid\": ", focused);
    return pid == std::string::npos ? -1 : std::stol(tree.substr(pid + 7));
}

TEST_F(WaylandWindow, ASecondStartBringsTheFirstToTheFront) {
    NobodyProcess& first = StartClock({});
    ASSERT_TRUE(WaitForWindow(first)) << ClockLog();
    const fs::path other = Folder() / "other-device";
    fs::copy(Device(), other, fs::copy_options::recursive);
    GiveToNobody(other);
    NobodyProcess& window = StartClock({"--device", other.string()}, "window.log");
    ASSERT_TRUE(WaitForWindow(window)) << ClockLog("window.log");
    ASSERT_TRUE(WaitUntil([&] { return FocusedProcess(Sway("-t get_tree")) == window.Pid(); }));
    NobodyProcess& second = StartClock({}, "second.log");
    EXPECT_EQ(second.Wait(), 0) << ClockLog("second.log");
    EXPECT_TRUE(WaitUntil([&] { return FocusedProcess(Sway("-t get_tree")) == first.Pid(); })) << Sway("-t get_tree");
    EXPECT_EQ(window.Stop(), 0);
    EXPECT_EQ(first.Stop(), 0);
}

// The output of 1600 x 1400 pixels asks for buffers at twice the size of its 800 x 700 surface units:
// each device pixel is four by four output pixels.
class WaylandWindowOnScaledOutput : public CompositorTest {
protected:
    WaylandWindowOnScaledOutput() : CompositorTest(Compositor::SwayHeadless, "resolution 1600x1400 scale 2") {}
};

TEST_F(WaylandWindowOnScaledOutput, DrawsAtTheOutputsScale) {
    const steady_clock::time_point started = steady_clock::now();
    NobodyProcess& clock = StartClock({"--time", "10:08:00", "--scale", "2"});
    ASSERT_TRUE(WaitForWindow(clock)) << ClockLog();
    EXPECT_EQ(CompareWithHeadless(*this, started, {4, 0, 0}, 0, 0, 960, 1280), "");
    EXPECT_EQ(clock.Stop(), 0);
}

// A pointer of the X server that sway runs in: the left button is the stylus, and a tap ends the clock.
class WaylandWindowWithPointer : public CompositorTest {
protected:
    WaylandWindowWithPointer() : CompositorTest(Compositor::SwayInXvfb) {}
};

TEST_F(WaylandWindowWithPointer, ATapEndsTheClock) {
    NobodyProcess& clock = StartClock({});
    ASSERT_TRUE(WaitForWindow(clock)) << ClockLog();
    Xdotool("mousemove 200 300 sleep 0.2 mousemove 240 320 sleep 0.2 click 1");
    EXPECT_EQ(clock.Wait(), 0);
    EXPECT_EQ(ClockLog(), "");
}

}  // namespace
}  // namespace zubo::wayland_test
