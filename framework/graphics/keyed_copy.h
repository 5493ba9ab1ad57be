#pragma once
// Copies of sheet pixels into a destination that leave the colour key out, for quarter turns: runs
// along a row, forwards or backwards, and blocks turned sideways.
#include <cstddef>
#include <cstdint>

namespace zubo {

// Copies count pixels, the k-th taken from from[k * step], skipping those equal to key. With a step
// of 1 or -1 eight pixels go at a time; the destination must not share memory with the source.
void CopyKeyedRun(const std::uint16_t* from, std::ptrdiff_t step, std::uint16_t* into, long long count, std::uint16_t key);

// Copies a rows x columns block in which destination pixel (r, c), at into[r * intoStride + c],
// takes from[r * down + c * across], skipping those equal to key; down is 1 or -1, so that the rows
// of the block read neighbouring pixels of each source row. Tiles of 8 x 8 are turned in vector
// registers; the destination must not share memory with the source.
void CopyKeyedSideways(const std::uint16_t* from, std::ptrdiff_t down, std::ptrdiff_t across, std::uint16_t* into,
                       std::ptrdiff_t intoStride, int rows, int columns, std::uint16_t key);

}  // namespace zubo
