#pragma once
// Sets a run of pixels of one row to one value, four at a time: the fills spend most of their time here.
#include <cstdint>
#include <cstring>

namespace zubo {

// Sets count (at least 1) pixels from first on to pixel.
inline void FillSpan(std::uint16_t* first, std::int64_t count, std::uint16_t pixel) {
    if (count < 4) {
        // One to three pixels without a loop: the first, the middle and the last (some the same).
        first[0] = pixel;
        first[count / 2] = pixel;
        first[count - 1] = pixel;
        return;
    }
    const std::uint64_t four = pixel * 0x0001000100010001ull;
    std::uint16_t* const lastFour = first + count - 4;
    for (std::uint16_t* p = first; p < lastFour; p += 4) std::memcpy(p, &four, sizeof four);
    // The last four may overlap the ones before: the span ends exactly where it should.
    std::memcpy(lastFour, &four, sizeof four);
}

}  // namespace zubo
