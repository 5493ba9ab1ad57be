/*
 * Converts an area of the 16-bit screen into a 32-bit buffer laid out like the screen, and dims it
 * when the backlight is below full. The pixel format picks the row loop once per call, not per
 * pixel. Dimming works in place on the pixels just widened, so it has to come second.
 */
#include "platform/host/window/screen_widening.h"

#include "platform/core/backlight.h"
#include "platform/core/pixel_widening.h"

namespace zubo::host {

namespace {

// One loop per layout, so that the widening is inlined and vectorised rather than called per pixel.
template <std::uint32_t (*Widen)(std::uint16_t)>
void WidenRows(const std::uint16_t* screen, const DeviceArea& area, std::uint32_t* widened) {
    for (int y = area.top; y < area.bottom; ++y) {
        const std::uint16_t* const from = screen + y * device::kScreenWidth;
        std::uint32_t* const to = widened + y * device::kScreenWidth;
        for (int x = area.left; x < area.right; ++x) to[x] = Widen(from[x]);
    }
}

void DimRows(const DeviceArea& area, int percent, std::uint32_t* widened) {
    for (int y = area.top; y < area.bottom; ++y) {
        std::uint32_t* const row = widened + y * device::kScreenWidth;
        // The length counts bytes, four to a pixel: an area 10 pixels wide passes 40.
        device::DimChannels(reinterpret_cast<std::uint8_t*>(row + area.left),
                            static_cast<std::size_t>(area.right - area.left) * sizeof(std::uint32_t), percent);
    }
}

}  // namespace

void WidenArea(const std::uint16_t* screen, device::PixelFormat format, const DeviceArea& area,
               std::uint32_t* widened, int backlightPercent) {
    if (format == device::PixelFormat::Rgb555) {
        WidenRows<device::Widen555>(screen, area, widened);
    } else {
        WidenRows<device::Widen565>(screen, area, widened);
    }
    // The loops skip an area with left past right by themselves, but here its negative width would
    // become a huge byte count.
    if (backlightPercent < 100 && area.left < area.right) DimRows(area, backlightPercent, widened);
}

}  // namespace zubo::host
