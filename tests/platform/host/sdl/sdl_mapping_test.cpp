/*
 * Checks the pure conversions between the host's window and the device: key codes going in, window
 * positions going in, and screen pixels going out. Each test runs a table of inputs and expected
 * results, so no window is opened. The placement that FitScreen computes is the same type the
 * position mapping takes, which ties drawing and pointer input to one geometry.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/host/sdl/sdl_keys.h"
#include "platform/host/window/screen_layout.h"
#include "platform/host/window/screen_widening.h"

namespace zubo::host {
namespace {

TEST(SdlKeys, HostKeysBecomeTheDevicesKeys) {
    struct Case {
        SDL_Keycode key;
        int virtualKey;
    };
    // F1 to F6 and the digits 1 to 6 share the codes 193 to 198, and Return and Space share 13. A
    // result of 0 means the device has no such key; Escape is among these because it closes the
    // window instead.
    const Case cases[] = {{SDLK_LEFT, 37}, {SDLK_UP, 38},    {SDLK_RIGHT, 39}, {SDLK_DOWN, 40}, {SDLK_F1, 193},
                          {SDLK_F6, 198},  {SDLK_1, 193},    {SDLK_6, 198},    {SDLK_RETURN, 13}, {SDLK_SPACE, 13},
                          {SDLK_F7, 0},    {SDLK_7, 0},      {SDLK_0, 0},      {SDLK_a, 0},     {SDLK_ESCAPE, 0}};
    for (const Case c : cases) EXPECT_EQ(DeviceKeyFor(c.key), c.virtualKey) << SDL_GetKeyName(c.key);
}

TEST(SdlKeys, EscapeAndControlQCloseTheWindow) {
    EXPECT_TRUE(ClosesWindow(SDLK_ESCAPE, KMOD_NONE));
    EXPECT_TRUE(ClosesWindow(SDLK_q, KMOD_LCTRL));
    // Either Control key counts, and a further modifier such as Shift does not get in the way.
    EXPECT_TRUE(ClosesWindow(SDLK_q, KMOD_RCTRL | KMOD_SHIFT));
    EXPECT_FALSE(ClosesWindow(SDLK_q, KMOD_NONE));
    EXPECT_FALSE(ClosesWindow(SDLK_q, KMOD_ALT));
    EXPECT_FALSE(ClosesWindow(SDLK_w, KMOD_LCTRL));
}

TEST(SdlLayout, TheScreenTakesTheLargestIntegerScaleCentred) {
    struct Case {
        int width, height;
        ScreenPlacement expected;
    };
    // The scale is the smaller whole quotient of the two sides, at least 1. For 1920x1080 that is
    // min(8, 3) = 3, leaving margins of (1920 - 720) / 2 = 600 and (1080 - 960) / 2 = 60. A window
    // smaller than the screen gets negative margins, so 100x100 cuts off both sides equally.
    const Case cases[] = {
        {480, 640, {2, 0, 0}},       {240, 320, {1, 0, 0}},    {1920, 1080, {3, 600, 60}},
        {1080, 1920, {4, 60, 320}},  {719, 959, {2, 119, 159}}, {100, 100, {1, -70, -110}},
    };
    for (const Case c : cases) {
        const ScreenPlacement placement = FitScreen(c.width, c.height);
        EXPECT_EQ(placement.scale, c.expected.scale) << c.width << "x" << c.height;
        EXPECT_EQ(placement.left, c.expected.left) << c.width << "x" << c.height;
        EXPECT_EQ(placement.top, c.expected.top) << c.width << "x" << c.height;
    }
}

TEST(SdlLayout, WindowPositionsMapToDevicePixelsOnlyOnTheScreen) {
    const ScreenPlacement placement{3, 600, 60};
    struct Case {
        int windowX, windowY;
        bool inside;
        int x, y;  // the clamped device pixel
    };
    // At scale 3, window x 600 to 602 is device pixel 0 and 1319 is (1319 - 600) / 3 = 239. 599
    // needs care: -1 / 3 truncates to 0 in C++, so testing only the quotient would take it for
    // inside.
    const Case cases[] = {
        {600, 60, true, 0, 0},       {602, 62, true, 0, 0},       {603, 63, true, 1, 1},
        {1319, 1019, true, 239, 319}, {1320, 100, false, 239, 13}, {599, 100, false, 0, 13},
        {700, 59, false, 33, 0},     {0, 0, false, 0, 0},         {2000, 2000, false, 239, 319},
    };
    for (const Case c : cases) {
        DevicePoint point{-1, -1};
        EXPECT_EQ(WindowToDevice(placement, c.windowX, c.windowY, point), c.inside) << c.windowX << "," << c.windowY;
        // For a position outside, only the return value and the clamped point are checked.
        if (c.inside) {
            EXPECT_EQ(point.x, c.x);
            EXPECT_EQ(point.y, c.y);
        }
        const DevicePoint clamped = WindowToDeviceClamped(placement, c.windowX, c.windowY);
        EXPECT_EQ(clamped.x, c.x) << c.windowX << "," << c.windowY;
        EXPECT_EQ(clamped.y, c.y) << c.windowX << "," << c.windowY;
    }
}

TEST(SdlPixels, FieldsWidenByBitReplication) {
    struct Case {
        device::PixelFormat format;
        std::uint16_t pixel;
        std::uint32_t widened;
    };
    // A field's top bits refill its low ones: five-bit 19 becomes 19 << 3 | 19 >> 2 = 156, or
    // 0x9C, and six-bit 1 becomes 4. In Rgb555 the top bit belongs to no field, so 0x8000 widens
    // to black.
    const Case cases[] = {
        {device::PixelFormat::Rgb565, 0x0000, 0x000000}, {device::PixelFormat::Rgb565, 0xFFFF, 0xFFFFFF},
        {device::PixelFormat::Rgb565, 0x9813, 0x9C009C}, {device::PixelFormat::Rgb565, 0x1861, 0x180C08},
        {device::PixelFormat::Rgb565, 0x0020, 0x000400}, {device::PixelFormat::Rgb565, 0x8410, 0x848284},
        {device::PixelFormat::Rgb555, 0x4C13, 0x9C009C}, {device::PixelFormat::Rgb555, 0x7FFF, 0xFFFFFF},
        {device::PixelFormat::Rgb555, 0x8000, 0x000000}, {device::PixelFormat::Rgb555, 0x0C63, 0x181818},
    };
    std::vector<std::uint16_t> screen(device::kScreenPixels);
    std::vector<std::uint32_t> widened(device::kScreenPixels);
    for (const Case c : cases) {
        // Only the last pixel is set, so the result shows that the area reaches the far corner
        // while the first pixel stays black.
        screen.back() = c.pixel;
        WidenArea(screen.data(), c.format, {0, 0, device::kScreenWidth, device::kScreenHeight}, widened.data());
        EXPECT_EQ(widened.back(), c.widened) << std::hex << c.pixel;
        EXPECT_EQ(widened.front(), 0u);
    }
}

}  // namespace
}  // namespace zubo::host
