#pragma once
// Whether a capture of the compositor's output shows the clock's screen as the headless clock draws
// it, scaled and placed as the window puts it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/window/screen_layout.h"
#include "tests/platform/host/wayland/compositor.h"

namespace zubo::wayland_test {

// The first pixel of the capture that differs from the screen placed there, described; empty when
// every pixel of the capture that the screen covers agrees (those off the screen are not looked at).
// Where a shape is given, the pixels it leaves out must show the colour outside instead.
struct Outside {
    const std::vector<bool>* shape = nullptr;
    std::uint32_t colour = 0;
};

inline std::string FirstDifference(const Capture& capture, const std::vector<std::uint32_t>& screen,
                                   const host::ScreenPlacement& placement, int captureLeft = 0, int captureTop = 0,
                                   Outside outside = {}) {
    if (screen.size() != 240u * 320u) return "no headless shot";
    if (capture.pixels.empty()) return "no capture";
    for (int y = 0; y < capture.height; ++y) {
        for (int x = 0; x < capture.width; ++x) {
            const int sx = x + captureLeft - placement.left;
            const int sy = y + captureTop - placement.top;
            if (sx < 0 || sy < 0 || sx >= 240 * placement.scale || sy >= 320 * placement.scale) continue;
            const std::size_t pixel = static_cast<std::size_t>(sy / placement.scale * 240 + sx / placement.scale);
            const bool shown = !outside.shape || (*outside.shape)[pixel];
            const std::uint32_t wanted = shown ? screen[pixel] : outside.colour;
            if (capture.At(x, y) != wanted) {
                char text[128];
                std::snprintf(text, sizeof text, "pixel (%d, %d) is %06X, not %06X", x, y, capture.At(x, y), wanted);
                return text;
            }
        }
    }
    return "";
}

// Captures the rectangle and looks for the headless picture of a second that a clock started at
// 10:08:00 may have shown then; the difference found for the last second tried, or "" when one agrees.
inline std::string CompareWithHeadless(const CompositorTest& test, std::chrono::steady_clock::time_point started,
                                       const host::ScreenPlacement& placement, int x, int y, int width, int height,
                                       Outside outside = {}, const std::vector<std::string>& options = {});

// The device's local time, "10:08:SS", for a clock started at 10:08:00 that has run the time given.
inline std::string TimeAfter(std::chrono::steady_clock::duration ran) {
    const int seconds = static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(ran).count() % 3000);
    char text[32];
    std::snprintf(text, sizeof text, "10:%02d:%02d", 8 + seconds / 60, seconds % 60);
    return text;
}

inline std::string CompareWithHeadless(const CompositorTest& test, std::chrono::steady_clock::time_point started,
                                       const host::ScreenPlacement& placement, int x, int y, int width, int height,
                                       Outside outside, const std::vector<std::string>& options) {
    using std::chrono::steady_clock;
    const steady_clock::time_point before = steady_clock::now();
    const Capture capture = test.Grab(x, y, width, height);
    const steady_clock::time_point after = steady_clock::now();
    std::string difference = "no second tried";
    for (auto ran = before - started - std::chrono::seconds(2); ran <= after - started; ran += std::chrono::seconds(1)) {
        if (ran < steady_clock::duration::zero()) continue;
        difference = FirstDifference(capture, test.HeadlessShot(TimeAfter(ran), options), placement, x, y, outside);
        if (difference.empty()) return "";
    }
    return difference;
}

// Where a compositor placed the window itself: the placement at which the capture shows the screen
// at the scale, found by the screen's first bright pixels and then checked pixel for pixel; none
// when it shows nowhere.
inline std::optional<host::ScreenPlacement> FindScreen(const Capture& capture, const std::vector<std::uint32_t>& screen,
                                                       int scale, Outside outside = {}) {
    if (screen.size() != 240u * 320u) return std::nullopt;
    std::vector<int> marks;  // device pixels shown that are not black, the first few in reading order
    for (int pixel = 0; pixel < 240 * 320 && marks.size() < 64; ++pixel) {
        const bool shown = !outside.shape || (*outside.shape)[static_cast<std::size_t>(pixel)];
        if (shown && screen[static_cast<std::size_t>(pixel)] != 0) marks.push_back(pixel);
    }
    for (int top = 0; top + 320 * scale <= capture.height; ++top) {
        for (int left = 0; left + 240 * scale <= capture.width; ++left) {
            const bool marked = std::all_of(marks.begin(), marks.end(), [&](int pixel) {
                return capture.At(left + pixel % 240 * scale, top + pixel / 240 * scale) == screen[static_cast<std::size_t>(pixel)];
            });
            const host::ScreenPlacement placement{scale, left, top};
            if (marked && FirstDifference(capture, screen, placement, 0, 0, outside).empty()) return placement;
        }
    }
    return std::nullopt;
}

// Waits until the clock's window shows, and a moment more for its first picture.
inline bool WaitForWindow(const NobodyProcess& clock) {
    if (!WaitUntil([&] { return clock.Ready() || !clock.Running(); })) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return clock.Running();
}

}  // namespace zubo::wayland_test
