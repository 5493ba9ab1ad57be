// A widget's place relative to its monitor, and the scale that follows the monitor's dpi.
#include "platform/host/sdl/sdl_monitor_place.h"

#include <gtest/gtest.h>

namespace zubo::host {
namespace {

// Two monitors side by side, and the output that spans both (as XRandR lists it beside them).
const std::vector<NamedScreen> kMonitors = {
    {"WIDE", {0, 0, 3200, 1080}}, {"LEFT", {0, 0, 1920, 1080}}, {"RIGHT", {1920, 0, 1280, 1024}}};

TEST(MonitorPlace, APlaceIsKeptRelativeToTheSmallestMonitorUnderTheWidgetsMiddle) {
    const struct Case {
        WindowPlace place;
        const char* monitor;
        WindowPlace relative;
    } cases[] = {
        {{100, 50}, "LEFT", {100, 50}},
        {{2000, 30}, "RIGHT", {80, 30}},
        // The middle (x + 240, y + 320) decides, not the corner.
        {{1700, 0}, "RIGHT", {-220, 0}},
        {{1600, 0}, "LEFT", {1600, 0}},
        // Off every monitor: the nearest one.
        {{3300, 2000}, "WIDE", {3300, 2000}},
        {{3300, 600}, "RIGHT", {1380, 600}},
        {{-900, -700}, "LEFT", {-900, -700}},
    };
    for (const Case& c : cases) {
        const KeptPlace kept = OnMonitor(c.place, 480, 640, kMonitors);
        EXPECT_EQ(kept.monitor, c.monitor) << c.place.x << "," << c.place.y;
        EXPECT_EQ(kept.place.x, c.relative.x) << c.place.x << "," << c.place.y;
        EXPECT_EQ(kept.place.y, c.relative.y) << c.place.x << "," << c.place.y;
        const WindowPlace back = OnScreens(kept, kMonitors);
        EXPECT_EQ(back.x, c.place.x);
        EXPECT_EQ(back.y, c.place.y);
    }
    const KeptPlace alone = OnMonitor({5, 6}, 480, 640, {});
    EXPECT_EQ(alone.monitor, "");
    EXPECT_EQ(alone.place.x, 5);
}

TEST(MonitorPlace, AMonitorArrangedAnewTakesItsWidgetAlongAndOneThatIsGoneGivesWayToTheFirst) {
    const std::vector<NamedScreen> swapped = {{"RIGHT", {0, 0, 1280, 1024}}, {"LEFT", {1280, 0, 1920, 1080}}};
    const KeptPlace onRight{{80, 30}, "RIGHT"};
    EXPECT_EQ(OnScreens(onRight, swapped).x, 80);
    const KeptPlace onLeft{{100, 50}, "LEFT"};
    EXPECT_EQ(OnScreens(onLeft, swapped).x, 1380);
    EXPECT_EQ(OnScreens(onLeft, swapped).y, 50);
    const KeptPlace gone{{10, 20}, "HDMI-9"};
    EXPECT_EQ(OnScreens(gone, swapped).x, 10);
    EXPECT_EQ(OnScreens(gone, {{"DP-1", {-1920, 100, 1920, 1080}}}).x, -1910);
    EXPECT_EQ(OnScreens(gone, {{"DP-1", {-1920, 100, 1920, 1080}}}).y, 120);
    // A place kept before monitors had names is one on all the screens.
    const KeptPlace unnamed{{700, 20}, ""};
    EXPECT_EQ(OnScreens(unnamed, swapped).x, 700);
}

TEST(MonitorPlace, TheDefaultScaleFollowsTheDpi) {
    const struct Case {
        double dpi;
        int scale;
    } cases[] = {{96, 2}, {72, 2}, {0, 2}, {-5, 2}, {120, 3}, {144, 3}, {191, 4}, {192, 4}, {288, 6}, {384, 8}, {5000, 16}};
    for (const Case& c : cases) EXPECT_EQ(ScaleForDpi(c.dpi), c.scale) << c.dpi;
}

}  // namespace
}  // namespace zubo::host
