/*
 * Widens one area of the device's 16-bit screen into a 32-bit buffer of the same row width,
 * leaving the pixels outside the area as they were. The format is tested once per call, and
 * anything but Rgb555 is read as 565.
 */
#include "platform/host/sdl/sdl_pixels.h"

namespace zubo::host {

namespace {

// Repeating the top bits below keeps the full range: 31 becomes 248 | 7 = 255, where the shift
// alone would stop at 248.
constexpr std::uint32_t Widen5(std::uint32_t field) { return field << 3 | field >> 2; }
constexpr std::uint32_t Widen6(std::uint32_t field) { return field << 2 | field >> 4; }

constexpr std::uint32_t Widen565(std::uint16_t pixel) {
    return Widen5(pixel >> 11 & 0x1F) << 16 | Widen6(pixel >> 5 & 0x3F) << 8 | Widen5(pixel & 0x1F);
}

constexpr std::uint32_t Widen555(std::uint16_t pixel) {
    return Widen5(pixel >> 10 & 0x1F) << 16 | Widen5(pixel >> 5 & 0x1F) << 8 | Widen5(pixel & 0x1F);
}

// One loop per layout, so that the widening is inlined and vectorised rather than called per pixel.
template <std::uint32_t (*Widen)(std::uint16_t)>
void WidenRows(const std::uint16_t* screen, const DeviceArea& area, std::uint32_t* widened) {
    // Right and bottom are exclusive, so an empty area writes nothing.
    for (int y = area.top; y < area.bottom; ++y) {
        const std::uint16_t* const from = screen + y * device::kScreenWidth;
        std::uint32_t* const to = widened + y * device::kScreenWidth;
        for (int x = area.left; x < area.right; ++x) to[x] = Widen(from[x]);
    }
}

}  // namespace

void WidenArea(const std::uint16_t* screen, device::PixelFormat format, const DeviceArea& area,
               std::uint32_t* widened) {
    if (format == device::PixelFormat::Rgb555) {
        WidenRows<Widen555>(screen, area, widened);
    } else {
        WidenRows<Widen565>(screen, area, widened);
    }
}

}  // namespace zubo::host
