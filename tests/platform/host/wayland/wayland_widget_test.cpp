// The widget on Wayland as a user sees it: on sway a layer surface in the shape of the face, with
// the desktop showing through outside it, above or below the windows, dragged with the right button
// to a place that the next run opens at; on weston (no layer shell) a plain window, and one line
// that says what is missing.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/backlight.h"
#include "platform/host/window/widget_shape.h"
#include "tests/platform/host/wayland/compositor.h"
#include "tests/platform/host/wayland/picture_match.h"

namespace zubo::wayland_test {
namespace {

using std::chrono::steady_clock;

// The widget opens in the middle of the 800 x 700 output: 480 x 640 at (160, 30).
constexpr int kMiddleLeft = 160;
constexpr int kMiddleTop = 30;

// The files that keep widget places in the user's configuration folder.
std::vector<fs::path> PlaceFiles(const CompositorTest& test) {
    std::vector<fs::path> files;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(test.Config() / "zuboclock", error)) {
        if (entry.path().filename().string().starts_with("widget-place-")) files.push_back(entry.path());
    }
    return files;
}

// The place is kept for the device folder itself (its file system and inode), whatever its path.
std::string IdentityOf(const fs::path& folder) {
    struct stat status {};
    if (stat(folder.c_str(), &status) != 0) return "";
    char identity[40];
    std::snprintf(identity, sizeof identity, "%llx-%llx", static_cast<unsigned long long>(status.st_dev),
                  static_cast<unsigned long long>(status.st_ino));
    return identity;
}

// The colour of the built-in face's hub, in the middle of the screen.
std::uint32_t HubColour(const CompositorTest& test) {
    const std::vector<std::uint32_t> shot = test.HeadlessShot("10:08:00");
    return shot.size() == 240u * 320u ? shot[160 * 240 + 120] : 0;
}

class WaylandWidget : public CompositorTest {};

TEST_F(WaylandWidget, TheFaceShowsOverTheDesktopAndNothingElse) {
    const steady_clock::time_point started = steady_clock::now();
    NobodyProcess& clock = StartClock({"--widget", "--time", "10:08:00"});
    ASSERT_TRUE(WaitForWindow(clock)) << ClockLog();
    const host::WidgetShape dial = host::DialShape();
    EXPECT_EQ(CompareWithHeadless(*this, started, {2, kMiddleLeft, kMiddleTop}, kMiddleLeft, kMiddleTop, 480, 640,
                                  {&dial, kDesktop}),
              "");
    EXPECT_EQ(clock.Stop(), 0);
    EXPECT_EQ(ClockLog(), "");
    // Nothing moved it: no place is kept.
    EXPECT_TRUE(PlaceFiles(*this).empty());
}

TEST_F(WaylandWidget, AboveCoversTheWindowsAndBelowLiesUnderThem) {
    const std::uint32_t hub = HubColour(*this);
    ASSERT_NE(hub, 0u);
    // A window of another device, at the widget's place: its hub is bright, the widget's dimmed.
    const fs::path other = Folder() / "other-device";
    fs::copy(Device(), other, fs::copy_options::recursive);
    GiveToNobody(other);
    struct Case {
        const char* layer;
        std::uint32_t seen;  // at the hub, in the middle of both
    };
    const Case cases[] = {{"--above", device::DimPixel(hub, 50)}, {"--below", hub}};
    for (const Case& c : cases) {
        NobodyProcess& window = StartClock({"--device", other.string(), "--time", "10:08:00"}, "window.log");
        ASSERT_TRUE(WaitForWindow(window)) << ClockLog("window.log");
        Sway("[app_id=zuboclock] move position " + std::to_string(kMiddleLeft) + " " + std::to_string(kMiddleTop));
        NobodyProcess& widget = StartClock({"--widget", c.layer, "--night", "00:00-23:59@50", "--time", "10:08:00"});
        ASSERT_TRUE(WaitForWindow(widget)) << ClockLog();
        // Focus on the window raises nothing above the top layer, nor the widget below over it.
        Sway("[app_id=zuboclock] focus");
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const Capture middle = Grab(kMiddleLeft + 240, kMiddleTop + 320, 1, 1);
        ASSERT_EQ(middle.pixels.size(), 1u) << c.layer;
        EXPECT_EQ(middle.At(0, 0), c.seen) << c.layer << std::hex << ": " << middle.At(0, 0);
        EXPECT_EQ(widget.Stop(), 0) << c.layer;
        EXPECT_EQ(window.Stop(), 0) << c.layer;
    }
}

TEST_F(WaylandWidget, OpacityLetsTheDesktopShowThroughTheFace) {
    const std::uint32_t hub = HubColour(*this);
    ASSERT_NE(hub, 0u);
    NobodyProcess& widget = StartClock({"--widget", "--opacity", "50", "--time", "10:08:00"});
    ASSERT_TRUE(WaitForWindow(widget)) << ClockLog();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const Capture middle = Grab(kMiddleLeft + 240, kMiddleTop + 320, 1, 1);
    ASSERT_EQ(middle.pixels.size(), 1u);
    // The buffer holds the hub premultiplied by 127 of 255; the compositor lays it over the desktop
    // with its own rounding, so each channel is allowed one step either way.
    constexpr std::uint32_t kAlpha = 255 * 50 / 100;
    for (const int shift : {16, 8, 0}) {
        const int ours = static_cast<int>((hub >> shift & 0xFF) * kAlpha / 255);
        const int desktop = static_cast<int>(kDesktop >> shift & 0xFF);
        const int expected = ours + (desktop * static_cast<int>(255 - kAlpha) + 127) / 255;
        const int seen = static_cast<int>(middle.At(0, 0) >> shift & 0xFF);
        EXPECT_LE(std::abs(seen - expected), 1) << "channel at bit " << shift << ": " << std::hex << middle.At(0, 0);
    }
    EXPECT_EQ(widget.Stop(), 0);
}

TEST_F(WaylandWidget, MoveFromTheCommandLinePutsItThereAndKeepsThePlace) {
    const std::uint32_t hub = HubColour(*this);
    ASSERT_NE(hub, 0u);
    NobodyProcess& widget = StartClock({"--widget", "--click-through", "--time", "10:08:00"});
    ASSERT_TRUE(WaitForWindow(widget)) << ClockLog();
    NobodyProcess& move = StartClock({"--move", "30,20"}, "move.log");
    EXPECT_EQ(move.Wait(), 0) << ClockLog("move.log");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const Capture hubThere = Grab(30 + 240, 20 + 320, 1, 1);
    ASSERT_EQ(hubThere.pixels.size(), 1u);
    EXPECT_EQ(hubThere.At(0, 0), hub) << std::hex << hubThere.At(0, 0);
    EXPECT_EQ(widget.Stop(), 0);
    const std::vector<fs::path> files = PlaceFiles(*this);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(test::ReadText(files.front()), "30 20\n" + IdentityOf(Device()) + "\nHEADLESS-1\n");
}

// Two outputs side by side: the place is kept relative to the output the widget is on, by its name.
class WaylandWidgetOnTwoOutputs : public CompositorTest {
protected:
    WaylandWidgetOnTwoOutputs() : CompositorTest(Compositor::SwayHeadless, "resolution 800x700", 2) {}

    // Whether the hub shows at the point, seen after the widget had a moment to get there.
    ::testing::AssertionResult HubAt(int x, int y, std::uint32_t hub) const {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const Capture seen = Grab(x, y, 1, 1);
        if (seen.pixels.size() == 1u && seen.At(0, 0) == hub) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "at " << x << "," << y << ": "
                                             << (seen.pixels.empty() ? std::string("nothing") : std::to_string(seen.At(0, 0)));
    }
    void Keep(const std::string& place, const std::string& monitor) const {
        const std::vector<fs::path> files = PlaceFiles(*this);
        ASSERT_EQ(files.size(), 1u);
        std::ofstream(files.front(), std::ios::trunc) << place << "\n" << IdentityOf(Device()) << "\n" << monitor << "\n";
    }
};

TEST_F(WaylandWidgetOnTwoOutputs, ThePlaceIsKeptOnItsOutputByName) {
    const std::uint32_t hub = HubColour(*this);
    ASSERT_NE(hub, 0u);
    const std::vector<std::string> widget = {"--widget", "--time", "10:08:00"};
    {
        NobodyProcess& clock = StartClock(widget);
        ASSERT_TRUE(WaitForWindow(clock)) << ClockLog();
        EXPECT_EQ(StartClock({"--move", "30,20"}, "move.log").Wait(), 0) << ClockLog("move.log");
        EXPECT_TRUE(HubAt(30 + 240, 20 + 320, hub));
        EXPECT_EQ(clock.Stop(), 0);
    }
    const std::vector<fs::path> files = PlaceFiles(*this);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(test::ReadText(files.front()), "30 20\n" + IdentityOf(Device()) + "\nHEADLESS-1\n");

    // Kept on the second output: it opens there, and a move there keeps that output.
    Keep("30 20", "HEADLESS-2");
    {
        NobodyProcess& clock = StartClock(widget, "second.log");
        ASSERT_TRUE(WaitForWindow(clock)) << ClockLog("second.log");
        EXPECT_TRUE(HubAt(kOutputWidth + 30 + 240, 20 + 320, hub));
        EXPECT_FALSE(HubAt(30 + 240, 20 + 320, hub));
        EXPECT_EQ(StartClock({"--move", "50,60"}, "move2.log").Wait(), 0) << ClockLog("move2.log");
        EXPECT_TRUE(HubAt(kOutputWidth + 50 + 240, 60 + 320, hub));
        EXPECT_EQ(clock.Stop(), 0);
    }
    EXPECT_EQ(test::ReadText(files.front()), "50 60\n" + IdentityOf(Device()) + "\nHEADLESS-2\n");

    // Kept on an output that is gone: the first output, at the same margins.
    Keep("50 60", "GONE-1");
    NobodyProcess& clock = StartClock(widget, "gone.log");
    ASSERT_TRUE(WaitForWindow(clock)) << ClockLog("gone.log");
    EXPECT_TRUE(HubAt(50 + 240, 60 + 320, hub));
    EXPECT_EQ(clock.Stop(), 0);
}

// sway inside Xvfb: the X server's pointer drags the widget.
class WaylandWidgetWithPointer : public CompositorTest {
protected:
    WaylandWidgetWithPointer() : CompositorTest(Compositor::SwayInXvfb) {}
};

TEST_F(WaylandWidgetWithPointer, ARightDragMovesItToAPlaceTheNextRunOpensAt) {
    const std::uint32_t hub = HubColour(*this);
    {
        NobodyProcess& clock = StartClock({"--widget", "--time", "10:08:00"});
        ASSERT_TRUE(WaitForWindow(clock)) << ClockLog();
        // A right click that moves nothing keeps no place.
        Xdotool("mousemove 400 350 sleep 0.2 click 3 sleep 0.3");
        EXPECT_TRUE(clock.Running());
        EXPECT_TRUE(PlaceFiles(*this).empty());
        // In steps, as a hand drags: the widget follows each motion.
        Xdotool("mousemove 400 350 sleep 0.2 mousedown 3 sleep 0.2 mousemove 420 360 sleep 0.3 mousemove 450 380 sleep 0.3 "
                "mouseup 3 sleep 0.3");
        const Capture moved = Grab(450, 380, 1, 1);
        ASSERT_EQ(moved.pixels.size(), 1u);
        EXPECT_EQ(moved.At(0, 0), hub) << std::hex << moved.At(0, 0);
        EXPECT_EQ(clock.Stop(), 0);
    }
    const std::vector<fs::path> files = PlaceFiles(*this);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(test::ReadText(files.front()), "210 60\n" + IdentityOf(Device()) + "\nX11-1\n");
    NobodyProcess& again = StartClock({"--widget", "--time", "10:08:00"}, "again.log");
    ASSERT_TRUE(WaitForWindow(again)) << ClockLog("again.log");
    const Capture hubThere = Grab(450, 380, 1, 1);
    const Capture cornerThere = Grab(215, 65, 1, 1);
    ASSERT_EQ(hubThere.pixels.size(), 1u);
    ASSERT_EQ(cornerThere.pixels.size(), 1u);
    EXPECT_EQ(hubThere.At(0, 0), hub);
    EXPECT_EQ(cornerThere.At(0, 0), kDesktop);
    EXPECT_EQ(again.Stop(), 0);
}

// weston offers xdg-shell, without the layer shell or server-side frames, and places windows itself.
class WaylandOnWeston : public CompositorTest {
protected:
    WaylandOnWeston() : CompositorTest(Compositor::WestonHeadless) {}
};

// A window in libdecor's frame; a widget in the shape of the face, with one line for what is missing.
TEST_F(WaylandOnWeston, AWindowOpensAndAWidgetSaysWhatIsMissing) {
    const host::WidgetShape dial = host::DialShape();
    struct Case {
        std::vector<std::string> options;
        Outside outside;
        std::string log;
    };
    const Case cases[] = {
        {{}, {}, ""},
        {{"--widget", "--below"},
         {&dial, kDesktop},
         "zuboclock: the compositor has no layer shell: the widget is a plain window, neither above nor below the "
         "others, and keeps no place\n"},
    };
    for (const Case& c : cases) {
        const std::string name = c.options.empty() ? "window" : "widget";
        std::vector<std::string> options = {"--time", "10:08:00"};
        options.insert(options.end(), c.options.begin(), c.options.end());
        const steady_clock::time_point started = steady_clock::now();
        NobodyProcess& clock = StartClock(options, "clock.log", {LeakSuppressions()});
        ASSERT_TRUE(WaitForWindow(clock)) << ClockLog();
        // A loaded machine may show the first picture late: a few captures, each searched for the
        // seconds that it may show.
        Capture output;
        std::optional<host::ScreenPlacement> found;
        for (int attempt = 0; attempt < 3 && !found; ++attempt) {
            if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(500));
            const steady_clock::time_point before = steady_clock::now();
            output = Grab(0, 0, kOutputWidth, kOutputHeight);
            const steady_clock::time_point after = steady_clock::now();
            ASSERT_EQ(output.pixels.size(), std::size_t{kOutputWidth} * kOutputHeight) << name << ": no capture";
            for (auto ran = before - started - std::chrono::seconds(2); !found && ran <= after - started;
                 ran += std::chrono::seconds(1)) {
                if (ran >= steady_clock::duration::zero()) found = FindScreen(output, HeadlessShot(TimeAfter(ran)), 2, c.outside);
            }
        }
        ASSERT_TRUE(found) << name << ": the headless picture shows nowhere on the output";
        // The window's title bar lies above its screen; the widget has no frame.
        const bool widget = !c.options.empty();
        if (found->top > 0) {
            EXPECT_EQ(output.At(found->left + 240, found->top - 1) == kDesktop, widget) << name;
        } else {
            EXPECT_TRUE(widget) << name << ": no title bar above the screen";
        }
        EXPECT_EQ(clock.Stop(), 0) << name;
        EXPECT_EQ(ClockLog(), c.log) << name;
    }
}

}  // namespace
}  // namespace zubo::wayland_test
