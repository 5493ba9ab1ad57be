/*
 * Dims pixel channels during set night hours. UpdateBacklight compares the local time with those
 * hours and stores the level that BacklightPercent reports; DimChannels takes its level as an
 * argument and applies it through a cached table.
 */
#include "platform/core/backlight.h"

#include <array>

#include "platform/core/device_object.h"
#include "platform/time/local_clock.h"

namespace zubo::device {

namespace {

constexpr int kFullLight = 100;

struct Backlight {
    std::optional<NightHours> night;
    int percent = kFullLight;
    // One table for the dimming level in use: a look-up per byte instead of a multiply and a divide.
    std::array<std::uint8_t, 256> dimmed{};
    // Starting at 100 is sound although the table is still zeroed: DimChannels returns early at
    // full light, and the first lower percent fills it.
    int tablePercent = kFullLight;
};

Backlight& State() { return CurrentPart<Backlight>(DevicePart::Backlight); }

}  // namespace

void SetNightHours(const std::optional<NightHours>& night) {
    State().night = night;
    // UpdateBacklight returns early without night hours, so a dimmed level would otherwise stay.
    if (!night) State().percent = kFullLight;
}

// The start minute counts as night, the end minute does not. Hours from 1320 to 420 wrap past
// midnight, so 1380 and 60 are night; equal ends give no night.
bool IsNightAt(const NightHours& night, int minuteOfDay) {
    if (night.startMinute <= night.endMinute) return minuteOfDay >= night.startMinute && minuteOfDay < night.endMinute;
    return minuteOfDay >= night.startMinute || minuteOfDay < night.endMinute;
}

bool UpdateBacklight() {
    Backlight& backlight = State();
    if (!backlight.night) return false;
    const SYSTEMTIME now = LocalTimeNow();
    const int percent = IsNightAt(*backlight.night, now.wHour * 60 + now.wMinute) ? backlight.night->percent : kFullLight;
    if (percent == backlight.percent) return false;
    backlight.percent = percent;
    return true;
}

int BacklightPercent() { return State().percent; }

void DimChannels(std::uint8_t* channels, std::size_t count, int percent) {
    if (percent >= kFullLight) return;
    Backlight& backlight = State();
    std::array<std::uint8_t, 256>& dimmed = backlight.dimmed;
    if (percent != backlight.tablePercent) {
        for (std::uint32_t level = 0; level < dimmed.size(); ++level) {
            dimmed[level] = static_cast<std::uint8_t>(DimChannel(level, percent));
        }
        backlight.tablePercent = percent;
    }
    for (std::size_t i = 0; i < count; ++i) channels[i] = dimmed[channels[i]];
}

}  // namespace zubo::device
