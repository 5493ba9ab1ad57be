#pragma once
// The value Random31 makes of its four packed draws.
#include <cstdint>

namespace zubo {

// The absolute value of packed taken as signed; 0 for 0x80000000, which has no positive counterpart.
std::int32_t PackedDrawsMagnitude(std::uint32_t packed);

}  // namespace zubo
