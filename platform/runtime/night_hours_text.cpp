/*
 * Turns text such as 22:00-07:00@40 into night hours by cutting off the percentage first, then
 * splitting what is left at its first dash.
 */
#include "platform/runtime/night_hours_text.h"

#include <string>

#include "platform/runtime/time_of_day_text.h"

namespace zubo::runtime {

namespace {

constexpr long kMaxPercent = 100;

// Minutes since midnight written as HH:MM (or H:MM): a time of day at the start of its minute.
std::optional<int> ParseMinuteOfDay(std::string_view text) {
    // With seconds added, the time parser can read the minute form: 22:30 becomes 22:30:00, second
    // 81000, and so minute 1350.
    const std::optional<int> second = ParseTimeOfDay(std::string(text) + ":00");
    if (!second) return std::nullopt;
    return *second / 60;
}

}  // namespace

std::optional<device::NightHours> ParseNightHours(std::string_view text) {
    // Without an @ the percentage stays as NightHours initialises it.
    device::NightHours night;
    const std::size_t at = text.find('@');
    if (at != std::string_view::npos) {
        const std::optional<long> percent = ParseBoundedNumber(text.substr(at + 1), kMaxPercent);
        // The bound passed above is only the upper one, so zero is turned away here.
        if (!percent || *percent < 1) return std::nullopt;
        night.percent = static_cast<int>(*percent);
        text = text.substr(0, at);
    }
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const std::optional<int> start = ParseMinuteOfDay(text.substr(0, dash));
    const std::optional<int> end = ParseMinuteOfDay(text.substr(dash + 1));
    if (!start || !end) return std::nullopt;
    night.startMinute = *start;
    night.endMinute = *end;
    return night;
}

}  // namespace zubo::runtime
