/*
 * Turns a written clock time into seconds since midnight. The text's shape is checked first, by
 * its length and the places of its colons, and then each group of digits goes through a bounded
 * decimal parser.
 */
#include "platform/runtime/time_of_day_text.h"

#include <charconv>

namespace zubo::runtime {

std::optional<int> ParseTimeOfDay(std::string_view text) {
    const std::size_t first = text.find(':');
    if (first == std::string_view::npos || first == 0 || first > 2) return std::nullopt;
    // The first colon fixes the rest: with it at 1, "7:05:09" must have 7 characters and its
    // second colon at 4.
    if (text.size() != first + 6 || text[first + 3] != ':') return std::nullopt;
    const std::optional<long> hours = ParseBoundedNumber(text.substr(0, first), 23);
    const std::optional<long> minutes = ParseBoundedNumber(text.substr(first + 1, 2), 59);
    const std::optional<long> seconds = ParseBoundedNumber(text.substr(first + 4, 2), 59);
    if (!hours || !minutes || !seconds) return std::nullopt;
    return static_cast<int>(*hours * 3600 + *minutes * 60 + *seconds);
}

std::optional<long> ParseBoundedNumber(std::string_view text, long max) {
    // Eighteen digits fit a 64-bit long, so there from_chars below cannot overflow and its result
    // needs no check.
    if (text.empty() || text.size() > 18) return std::nullopt;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    long value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    if (value > max) return std::nullopt;
    return value;
}

}  // namespace zubo::runtime
