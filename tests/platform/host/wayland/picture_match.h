#pragma once
// Whether a capture of the compositor's output shows the clock's screen as the headless clock draws
// it, scaled and placed as the window puts it.
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/window/screen_layout.h"
#include "tests/platform/host/wayland/compositor.h"

namespace zubo::wayland_test {

// The first pixel of the capture that differs from the screen placed there, described; empty when
// every pixel of the capture that the screen covers agrees (those off the screen are not looked at).
inline std::string FirstDifference(const Capture& capture, const std::vector<std::uint32_t>& screen,
                                   const host::ScreenPlacement& placement, int captureLeft = 0, int captureTop = 0) {
    if (screen.size() != 240u * 320u) return "no headless shot";
    if (capture.pixels.empty()) return "no capture";
    for (int y = 0; y < capture.height; ++y) {
        for (int x = 0; x < capture.width; ++x) {
            const int sx = x + captureLeft - placement.left;
            const int sy = y + captureTop - placement.top;
            if (sx < 0 || sy < 0 || sx >= 240 * placement.scale || sy >= 320 * placement.scale) continue;
            const std::uint32_t wanted = screen[static_cast<std::size_t>(sy / placement.scale * 240 + sx / placement.scale)];
            if (capture.At(x, y) != wanted) {
                char text[128];
                std::snprintf(text, sizeof text, "pixel (%d, %d) is %06X, not %06X", x, y, capture.At(x, y), wanted);
                return text;
            }
        }
    }
    return "";
}

// The device's local time, "10:08:SS", for a clock started at 10:08:00 that has run the time given.
inline std::string TimeAfter(std::chrono::steady_clock::duration ran) {
    const long seconds = static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(ran).count());
    char text[16];
    std::snprintf(text, sizeof text, "10:%02ld:%02ld", 8 + seconds / 60, seconds % 60);
    return text;
}

}  // namespace zubo::wayland_test
