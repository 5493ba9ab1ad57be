#pragma once
// Copies of sheet pixels into a destination that leave the colour key out, for quarter turns: runs
// along a row, forwards or backwards, and blocks of them, upright or turned sideways.
#include <cstddef>
#include <cstdint>

namespace zubo {

// Copies count pixels, the k-th taken from from[k * step], skipping those equal to key. With a step
// of 1 or -1 eight pixels go at a time; the destination must not share memory with the source.
void CopyKeyedRun(const std::uint16_t* from, std::ptrdiff_t step, std::uint16_t* into, long long count, std::uint16_t key);

// Copies a rows x columns block in which destination pixel (r, c), at into[r * intoStride + c],
// takes from[r * down + c * across], skipping those equal to key. Rows that read runs (across 1 or
// -1) go eight pixels at a time, blocks turned sideways (down 1 or -1) as 8 x 8 tiles turned in
// vector registers; the destination must not share memory with the source.
void CopyKeyedBlock(const std::uint16_t* from, std::ptrdiff_t down, std::ptrdiff_t across, std::uint16_t* into,
                    std::ptrdiff_t intoStride, int rows, int columns, std::uint16_t key);

}  // namespace zubo
