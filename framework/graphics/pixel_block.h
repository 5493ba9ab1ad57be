#pragma once
// The one way a surface gets pixel memory of its own, so that its destructor can free it.
#include <cstdint>

namespace zubo {

// A fresh, uncleared block of width x height pixels to be freed with delete[]; null when either
// size is negative, the byte count does not fit in 32 bits, or the memory cannot be had.
std::uint16_t* AllocatePixelBlock(int width, int height);

}  // namespace zubo
