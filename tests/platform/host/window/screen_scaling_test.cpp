// The screen's changed area, and the screen scaled into a host picture and clipped to it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/core/device.h"
#include "platform/host/window/changed_area.h"
#include "platform/host/window/screen_scaling.h"

namespace zubo::host {
namespace {

// Checks two pixel routines against tables of hand-worked cases. ChangedArea compares two 16-bit
// screens and its edges are checked one by one. DrawScaled paints part of a 32-bit screen into a
// larger buffer, where both the rectangle it returns and the whole buffer, padding included, are
// checked.
constexpr int kWidth = device::kScreenWidth;
constexpr int kHeight = device::kScreenHeight;

TEST(ChangedArea, IsTheBoundingBoxOfTheChangedPixels) {
    struct Point {
        int x, y;
    };
    struct Case {
        std::vector<Point> changed;
        // Right and bottom are exclusive: a single change at (239, 319) gives 239, 319, 240, 320.
        // No change gives all zeros.
        DeviceArea expected;
    };
    const Case cases[] = {
        {{}, {0, 0, 0, 0}},
        {{{0, 0}}, {0, 0, 1, 1}},
        {{{239, 319}}, {239, 319, 240, 320}},
        {{{5, 10}, {200, 300}}, {5, 10, 201, 301}},
        // A later row reaching further left, and a middle row reaching further right.
        {{{100, 5}, {150, 6}, {3, 7}}, {3, 5, 151, 8}},
        // Columns either side of the four-pixel steps, in rows after the first.
        {{{6, 3}, {2, 4}, {237, 5}}, {2, 3, 238, 6}},
        {{{120, 0}, {4, 1}, {235, 2}, {5, 3}}, {4, 0, 236, 4}},
        {{{120, 0}, {3, 1}, {236, 2}, {1, 3}, {238, 9}}, {1, 0, 239, 10}},
    };
    const std::vector<std::uint16_t> before(device::kScreenPixels, 0x1234);
    for (const Case& c : cases) {
        std::vector<std::uint16_t> after = before;
        // Differs from the old value in the lowest bit only, so a comparison that ignores low bits
        // fails.
        for (const Point p : c.changed) after[static_cast<std::size_t>(p.y * kWidth + p.x)] = 0x1235;
        const DeviceArea area = ChangedArea(before.data(), after.data());
        EXPECT_EQ(area.left, c.expected.left) << c.changed.size();
        EXPECT_EQ(area.top, c.expected.top) << c.changed.size();
        EXPECT_EQ(area.right, c.expected.right) << c.changed.size();
        EXPECT_EQ(area.bottom, c.expected.bottom) << c.changed.size();
    }
}

TEST(ScreenScaling, DrawsEachDevicePixelAsASquareClippedToThePicture) {
    constexpr std::uint32_t kUntouched = 0xDEADBEEF;
    struct Case {
        const char* name;
        ScreenPlacement placement;
        DeviceArea area;
        // The pitch counts pixels, not bytes, and may exceed the width: 736 against 730 leaves six
        // padding columns per row.
        int width, height, pitch;
        // In picture pixels, after clipping. For the changed area at scale 3, x is 5 + 10 * 3 =
        // 35, y is 2 + 20 * 3 = 62, and 3 by 2 device pixels become 9 by 6.
        WindowRect drawn;
    };
    const Case cases[] = {
        {"whole screen at 2", {2, 0, 0}, {0, 0, kWidth, kHeight}, 480, 640, 480, {0, 0, 480, 640}},
        {"letter-boxed at 3", {3, 5, 2}, {0, 0, kWidth, kHeight}, 730, 964, 736, {5, 2, 720, 960}},
        {"a changed area", {3, 5, 2}, {10, 20, 13, 22}, 730, 964, 736, {35, 62, 9, 6}},
        {"clipped on every side", {1, -70, -110}, {0, 0, kWidth, kHeight}, 100, 100, 100, {0, 0, 100, 100}},
        {"cut at the right and bottom", {2, 1, 1}, {0, 0, 3, 2}, 6, 4, 8, {1, 1, 5, 3}},
        {"outside the picture", {2, 0, 0}, {100, 100, 110, 110}, 50, 50, 50, {0, 0, 0, 0}},
    };
    std::vector<std::uint32_t> widened(device::kScreenPixels);
    // The odd multiplier keeps the values distinct modulo 2^24, so a pixel taken from the wrong
    // place shows up. The mask clears the top byte, so none can equal kUntouched.
    for (std::size_t i = 0; i < widened.size(); ++i) widened[i] = static_cast<std::uint32_t>(i) * 0x9E3779u & 0xFFFFFF;
    for (const Case& c : cases) {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(c.pitch) * c.height, kUntouched);
        const WindowRect drawn = DrawScaled(widened.data(), c.placement, c.area, {pixels.data(), c.width, c.height, c.pitch});
        EXPECT_EQ(drawn.x, c.drawn.x) << c.name;
        EXPECT_EQ(drawn.y, c.drawn.y) << c.name;
        EXPECT_EQ(drawn.width, c.drawn.width) << c.name;
        EXPECT_EQ(drawn.height, c.drawn.height) << c.name;
        int wrong = 0;
        for (int y = 0; y < c.height; ++y) {
            // Runs to the pitch rather than the width, so a write into the padding is caught too.
            for (int x = 0; x < c.pitch; ++x) {
                const bool inside = x >= c.drawn.x && x < c.drawn.x + c.drawn.width && y >= c.drawn.y && y < c.drawn.y + c.drawn.height;
                // Left of or above the placement this division means nothing, so the result serves
                // as an index only when inside is true.
                const int deviceX = (x - c.placement.left) / c.placement.scale;
                const int deviceY = (y - c.placement.top) / c.placement.scale;
                const std::uint32_t expected = inside ? widened[static_cast<std::size_t>(deviceY * kWidth + deviceX)] : kUntouched;
                const std::uint32_t actual = pixels[static_cast<std::size_t>(y * c.pitch + x)];
                // Counts every mismatch but reports just the first three per case, which keeps a
                // wholly wrong picture from flooding the log.
                if (actual != expected && ++wrong <= 3) {
                    ADD_FAILURE() << c.name << ": pixel (" << x << ", " << y << ") is " << std::hex << actual
                                  << ", expected " << expected;
                }
            }
        }
    }
}

}  // namespace
}  // namespace zubo::host
