#pragma once
#include <optional>
#include <string_view>

namespace zubo::runtime {

// The second of the day (0 ... 86399) written as H:MM:SS or HH:MM:SS; empty when the text is not
// such a time.
std::optional<int> ParseTimeOfDay(std::string_view text);

// A whole number 0 ... max written in decimal digits only; empty otherwise.
std::optional<long> ParseBoundedNumber(std::string_view text, long max);

}  // namespace zubo::runtime
