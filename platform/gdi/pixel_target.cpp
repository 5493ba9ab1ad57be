/*
 * Translates colours to and from the pixel layouts and fills runs within a row. A drawing routine
 * encodes its colour once for the target with EncodeColour, then passes the result to FillSpan,
 * which writes it as it is.
 */
#include "platform/gdi/pixel_target.h"

#include <algorithm>
#include <cstring>

#include "platform/core/pixel_widening.h"

namespace zubo::device {

PixelTarget ScreenTarget() {
    return PixelTarget{reinterpret_cast<std::uint8_t*>(ScreenPixels()), kScreenWidth, kScreenHeight,
                       kScreenWidth * 2, 16, CurrentSettings().format};
}

std::uint32_t EncodeColour(const PixelTarget& target, COLORREF colour) {
    const int red = colour & 0xFF;
    const int green = (colour >> 8) & 0xFF;
    const int blue = (colour >> 16) & 0xFF;
    if (target.bitsPerPixel == 16) return PackPixel16(target.format, red, green, blue);
    // COLORREF keeps red in its low byte, while the 24-bit pixel keeps blue there, so the two
    // change places.
    return static_cast<std::uint32_t>(blue | (green << 8) | (red << 16));
}

std::uint16_t PackPixel16(PixelFormat format, int red, int green, int blue) {
    if (format == PixelFormat::Rgb565) {
        // For example, (255, 128, 0) gives fields 31, 31 and 0, since 128 * 63 / 255 truncates to
        // 31; the packed pixel is 0xFBE0.
        return static_cast<std::uint16_t>((red * 31 / 255) << 11 | (green * 63 / 255) << 5 | (blue * 31 / 255));
    }
    return static_cast<std::uint16_t>((red * 31 / 255) << 10 | (green * 31 / 255) << 5 | (blue * 31 / 255));
}

void UnpackPixel16(PixelFormat format, std::uint16_t pixel, int& red, int& green, int& blue) {
    const std::uint32_t widened = WidenPixel(pixel, format);
    red = static_cast<int>(widened >> 16 & 0xFF);
    green = static_cast<int>(widened >> 8 & 0xFF);
    blue = static_cast<int>(widened & 0xFF);
}

void FillSpan(const PixelTarget& target, int y, int left, int right, std::uint32_t pixel) {
    std::uint8_t* row = target.Row(y);
    if (target.bitsPerPixel == 16) {
        // The cast comes before adding left, so left counts 16-bit pixels and not bytes.
        auto* first = reinterpret_cast<std::uint16_t*>(row) + left;
        std::fill(first, first + (right - left), static_cast<std::uint16_t>(pixel));
        return;
    }
    // Lowest byte first gives the blue, green, red order that 24-bit rows use.
    const std::uint8_t bytes[3] = {static_cast<std::uint8_t>(pixel), static_cast<std::uint8_t>(pixel >> 8),
                                   static_cast<std::uint8_t>(pixel >> 16)};
    for (std::uint8_t* p = row + left * 3; p < row + right * 3; p += 3) std::memcpy(p, bytes, 3);
}

}  // namespace zubo::device
