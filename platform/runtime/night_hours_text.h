#pragma once
#include <optional>
#include <string_view>

#include "platform/core/backlight.h"

namespace zubo::runtime {

// Night hours written as HH:MM-HH:MM or HH:MM-HH:MM@PERCENT (PERCENT 1 to 100, default 25). Two equal
// times are read as they are, an empty range that the caller refuses. Empty when the text is not such a value.
std::optional<device::NightHours> ParseNightHours(std::string_view text);

}  // namespace zubo::runtime
