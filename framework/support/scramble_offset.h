#pragma once
// The position-dependent swaps that scramble a block of a data file.
#include <cstdint>

namespace zubo {

// The swap distance, 0 ... remaining - 1, for the byte at position of a block with remaining bytes
// from position to its end (remaining >= 1).
std::int32_t ScrambleOffset(std::int32_t position, std::int32_t key1, std::int32_t key2, std::int32_t remaining);

}  // namespace zubo
