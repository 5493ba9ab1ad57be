#pragma once
// The device's backlight: dimmed between the night hours of local time. It changes only what the
// host shows (the window, the terminal); screen memory and shots stay as they are.
#include <cstddef>
#include <cstdint>
#include <optional>

namespace zubo::device {

// Dim from startMinute up to endMinute of the local day (minutes since midnight), across midnight
// when the start is later; percent 1 ... 100 is the light that is left.
struct NightHours {
    int startMinute = 0;
    int endMinute = 0;
    int percent = 25;
};

// The night hours of this run (none: the backlight stays full); set once by the runner.
void SetNightHours(const std::optional<NightHours>& night);

// Whether the minute of the day lies within the night hours.
bool IsNightAt(const NightHours& night, int minuteOfDay);

// Reads the local time and sets the backlight for it; true when its level changed.
bool UpdateBacklight();
// The backlight's level as the last update set it, in percent (100 outside the night hours).
int BacklightPercent();

// An 8-bit channel under the backlight: c x percent / 100, rounded down.
constexpr std::uint32_t DimChannel(std::uint32_t channel, int percent) {
    return channel * static_cast<std::uint32_t>(percent) / 100;
}
// A 0xRRGGBB pixel under the backlight.
constexpr std::uint32_t DimPixel(std::uint32_t rgb, int percent) {
    return DimChannel(rgb >> 16 & 0xFF, percent) << 16 | DimChannel(rgb >> 8 & 0xFF, percent) << 8 |
           DimChannel(rgb & 0xFF, percent);
}
// Dims each byte of 8-bit channels in place; nothing to do at 100 percent.
void DimChannels(std::uint8_t* channels, std::size_t count, int percent);

}  // namespace zubo::device
