#include <gtest/gtest.h>

#include "platform/api/gdi.h"
#include "platform/core/device.h"
#include "platform/core/held_pictures.h"

namespace zubo {
namespace {

// A 24-bit section of the size given, bottom-up when the height is positive, whose pixel (x, y)
// holds red x, green y, blue x + y (each byte cut to 8 bits); deleted at once.
void DeleteFilledSection(int width, int height, int bitsPerPixel = 24) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, static_cast<WORD>(bitsPerPixel), BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(section, nullptr);
    const int rows = height < 0 ? -height : height;
    const int stride = (width * bitsPerPixel / 8 + 3) & ~3;
    for (int y = 0; bitsPerPixel == 24 && y < rows; ++y) {
        // Memory row 0 is the picture's top row only in a top-down section.
        auto* row = static_cast<std::uint8_t*>(bits) + (height < 0 ? y : rows - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            row[x * 3] = static_cast<std::uint8_t>(x + y);
            row[x * 3 + 1] = static_cast<std::uint8_t>(y);
            row[x * 3 + 2] = static_cast<std::uint8_t>(x);
        }
    }
    EXPECT_TRUE(DeleteObject(section));
}

TEST(HeldBitmap, AScreenSizedBitmapLetGoIsKeptOnceWhileAsked) {
    device::KeepHeldPictures(false);
    DeleteFilledSection(240, -320);
    device::KeepHeldPictures(true);
    EXPECT_TRUE(device::HeldPictures().empty());
    device::CurrentSettings().format = device::PixelFormat::Rgb565;
    for (const int height : {-320, 320}) DeleteFilledSection(240, height);
    DeleteFilledSection(240, 321);
    DeleteFilledSection(241, -320);
    DeleteFilledSection(240, -320, 16);
    ASSERT_EQ(device::HeldPictures().size(), 1u);
    const device::HeldPicture& held = device::HeldPictures().front();
    ASSERT_EQ(held.rgb.size(), 240u * 320u);
    ASSERT_EQ(held.pixels.size(), 240u * 320u);
    for (const auto& [x, y] : {std::pair{0, 0}, {239, 0}, {0, 319}, {100, 200}, {239, 319}}) {
        const std::uint32_t red = static_cast<std::uint8_t>(x);
        const std::uint32_t green = static_cast<std::uint8_t>(y);
        const std::uint32_t blue = static_cast<std::uint8_t>(x + y);
        EXPECT_EQ(held.rgb[static_cast<std::size_t>(y * 240 + x)], red << 16 | green << 8 | blue) << x << "," << y;
        EXPECT_EQ(held.pixels[static_cast<std::size_t>(y * 240 + x)], (red * 31 / 255) << 11 | (green * 63 / 255) << 5 | blue * 31 / 255)
            << x << "," << y;
    }
    device::KeepHeldPictures(false);
    EXPECT_TRUE(device::HeldPictures().empty());
}

}  // namespace
}  // namespace zubo
