#pragma once
// The picture the window probe draws: every device pixel different from its neighbours, so that a
// screenshot shows any misplaced, unscaled or wrongly widened pixel.
#include <cstdint>

namespace zubo::probe {

constexpr std::uint16_t PatternPixel(int x, int y) {
    return static_cast<std::uint16_t>((x * 0x0841 + y * 0x20B5) ^ (x * y));
}

}  // namespace zubo::probe
