#include "framework/graphics/keyed_copy.h"

#include <bit>
#include <cstring>

namespace zubo {

namespace {

constexpr int kLanes = 8;
using Pixels = std::uint16_t __attribute__((vector_size(kLanes * sizeof(std::uint16_t))));
using Pairs = std::uint32_t __attribute__((vector_size(kLanes * sizeof(std::uint16_t))));
using Quads = std::uint64_t __attribute__((vector_size(kLanes * sizeof(std::uint16_t))));

Pixels Load(const std::uint16_t* from) {
    Pixels value;
    std::memcpy(&value, from, sizeof value);
    return value;
}

// Eight pixels read from[0], from[step], ... for a step of 1 or -1.
template <int kStep>
Pixels LoadRun(const std::uint16_t* from) {
    if (kStep == 1) return Load(from);
    // Swapping the halves of each pair, then the pairs, turns the lanes round with plain shifts and
    // one shuffle of 32-bit lanes, which every vector unit has.
    const Pairs pairs = std::bit_cast<Pairs>(Load(from - (kLanes - 1)));
    const Pairs swapped = (pairs << 16) | (pairs >> 16);
    return std::bit_cast<Pixels>(__builtin_shufflevector(swapped, swapped, 3, 2, 1, 0));
}

// The key's lanes keep what the destination held (kept).
void StoreKeyed(std::uint16_t* into, Pixels value, Pixels kept, std::uint16_t key) {
    const Pixels keyed = value == key;
    const Pixels blended = (kept & keyed) | (value & ~keyed);
    std::memcpy(into, &blended, sizeof blended);
}

void StoreKeyed(std::uint16_t* into, Pixels value, std::uint16_t key) { StoreKeyed(into, value, Load(into), key); }

void CopyKeyedPixels(const std::uint16_t* from, std::ptrdiff_t step, std::uint16_t* into, long long count, std::uint16_t key);
template <int kStep>
void CopyKeyedVectors(const std::uint16_t* from, std::uint16_t* into, long long count, std::uint16_t key);
template <int kStep>
void CopyKeyedRows(const std::uint16_t* from, std::ptrdiff_t down, std::uint16_t* into, std::ptrdiff_t intoStride, int rows, int columns,
                   std::uint16_t key);
void CopyKeyedTiles(const std::uint16_t* from, std::ptrdiff_t down, std::ptrdiff_t across, std::uint16_t* into,
                    std::ptrdiff_t intoStride, int rows, int columns, std::uint16_t key);
template <int kDown>
[[gnu::always_inline]] inline void CopyKeyedTile(const std::uint16_t* from, std::ptrdiff_t across, const Pixels* kept, std::uint16_t* into,
                                                 std::ptrdiff_t intoStride, std::uint16_t key);

}  // namespace

void CopyKeyedRun(const std::uint16_t* from, std::ptrdiff_t step, std::uint16_t* into, long long count, std::uint16_t key) {
    if ((step != 1 && step != -1) || count < kLanes) {
        CopyKeyedPixels(from, step, into, count, key);
    } else if (step == 1) {
        CopyKeyedVectors<1>(from, into, count, key);
    } else {
        CopyKeyedVectors<-1>(from, into, count, key);
    }
}

void CopyKeyedBlock(const std::uint16_t* from, std::ptrdiff_t down, std::ptrdiff_t across, std::uint16_t* into,
                    std::ptrdiff_t intoStride, int rows, int columns, std::uint16_t key) {
    if (across == 1 && columns >= kLanes) {
        CopyKeyedRows<1>(from, down, into, intoStride, rows, columns, key);
    } else if (across == -1 && columns >= kLanes) {
        CopyKeyedRows<-1>(from, down, into, intoStride, rows, columns, key);
    } else if ((down == 1 || down == -1) && rows >= kLanes && columns >= kLanes) {
        CopyKeyedTiles(from, down, across, into, intoStride, rows, columns, key);
    } else {
        for (int r = 0; r < rows; ++r) CopyKeyedPixels(from + r * down, across, into + r * intoStride, columns, key);
    }
}

namespace {

void CopyKeyedPixels(const std::uint16_t* from, std::ptrdiff_t step, std::uint16_t* into, long long count, std::uint16_t key) {
    for (long long k = 0; k < count; ++k) {
        const std::uint16_t value = from[k * step];
        if (value != key) into[k] = value;
    }
}

// A run of at least eight with a step of 1 or -1. The last eight go again where the run is no
// multiple of eight: a keyed copy done twice is the same, and what they held is read before the
// others are written, as reading a vector that lies partly over one just written stalls.
template <int kStep>
[[gnu::always_inline]] inline void CopyKeyedVectors(const std::uint16_t* from, std::uint16_t* into, long long count, std::uint16_t key) {
    const long long last = count - kLanes;
    const Pixels lastKept = Load(into + last);
    for (long long k = 0; k + kLanes <= count; k += kLanes) StoreKeyed(into + k, LoadRun<kStep>(from + k * kStep), key);
    if (last % kLanes != 0) StoreKeyed(into + last, LoadRun<kStep>(from + last * kStep), lastKept, key);
}

// Rows of at least eight pixels, each a run with a step of 1 or -1.
template <int kStep>
void CopyKeyedRows(const std::uint16_t* from, std::ptrdiff_t down, std::uint16_t* into, std::ptrdiff_t intoStride, int rows, int columns,
                   std::uint16_t key) {
    for (int r = 0; r < rows; ++r) CopyKeyedVectors<kStep>(from + r * down, into + r * intoStride, columns, key);
}

// A block of at least 8 x 8 turned sideways (down 1 or -1).
void CopyKeyedTiles(const std::uint16_t* from, std::ptrdiff_t down, std::ptrdiff_t across, std::uint16_t* into,
                    std::ptrdiff_t intoStride, int rows, int columns, std::uint16_t key) {
    const auto copyTile = [&](const std::uint16_t* source, const Pixels* kept, std::uint16_t* target) {
        if (down == 1) {
            CopyKeyedTile<1>(source, across, kept, target, intoStride, key);
        } else {
            CopyKeyedTile<-1>(source, across, kept, target, intoStride, key);
        }
    };
    // Tiles cover the block, the last column of tiles moved back to end at its edge, and so the last
    // row of tiles unless only a row or two are left, which go pixel by pixel; as with runs, what the
    // last column of tiles covers is read before its neighbours are written.
    constexpr int kFewRows = 2;
    const int tiledRows = rows % kLanes <= kFewRows ? rows - rows % kLanes : rows;
    for (int r = tiledRows; r < rows; ++r) CopyKeyedPixels(from + r * down, across, into + r * intoStride, columns, key);
    for (int r = 0; r < tiledRows; r += kLanes) {
        const int row = r + kLanes <= tiledRows ? r : tiledRows - kLanes;
        std::uint16_t* const intoRow = into + row * intoStride;
        const int last = columns - kLanes;
        Pixels lastKept[kLanes];
#pragma GCC unroll 8
        for (int m = 0; m < kLanes; ++m) lastKept[m] = Load(intoRow + m * intoStride + last);
        for (int column = 0; column + kLanes <= columns; column += kLanes) copyTile(from + row * down + column * across, nullptr, intoRow + column);
        if (last % kLanes != 0) copyTile(from + row * down + last * across, lastKept, intoRow + last);
    }
}

// One 8 x 8 tile: eight source rows loaded as they lie, turned by three rounds of interleaving, and
// written over what the destination's rows held (kept, or read now when null). Reading backwards
// (kDown -1), the rows are loaded from their other end and the turned rows written in the other
// order. Unrolled, so that the tile stays in registers.
template <int kDown>
[[gnu::always_inline]] inline void CopyKeyedTile(const std::uint16_t* from, std::ptrdiff_t across, const Pixels* kept, std::uint16_t* into,
                                                 std::ptrdiff_t intoStride, std::uint16_t key) {
    const std::uint16_t* const start = kDown == 1 ? from : from - (kLanes - 1);
    Pixels source[kLanes];
#pragma GCC unroll 8
    for (int l = 0; l < kLanes; ++l) source[l] = Load(start + l * across);
    Pairs pairs[kLanes];
#pragma GCC unroll 8
    for (int l = 0; l < kLanes; l += 2) {
        pairs[l] = std::bit_cast<Pairs>(__builtin_shufflevector(source[l], source[l + 1], 0, 8, 1, 9, 2, 10, 3, 11));
        pairs[l + 1] = std::bit_cast<Pairs>(__builtin_shufflevector(source[l], source[l + 1], 4, 12, 5, 13, 6, 14, 7, 15));
    }
    Quads quads[kLanes];
#pragma GCC unroll 8
    for (int l = 0; l < kLanes; l += 4) {
#pragma GCC unroll 8
        for (int h = 0; h < 2; ++h) {
            quads[l + 2 * h] = std::bit_cast<Quads>(__builtin_shufflevector(pairs[l + h], pairs[l + h + 2], 0, 4, 1, 5));
            quads[l + 2 * h + 1] = std::bit_cast<Quads>(__builtin_shufflevector(pairs[l + h], pairs[l + h + 2], 2, 6, 3, 7));
        }
    }
#pragma GCC unroll 8
    for (int m = 0; m < kLanes; ++m) {
        const Quads turned = m % 2 == 0 ? __builtin_shufflevector(quads[m / 2], quads[m / 2 + 4], 0, 2)
                                        : __builtin_shufflevector(quads[m / 2], quads[m / 2 + 4], 1, 3);
        const int row = kDown == 1 ? m : kLanes - 1 - m;
        std::uint16_t* const target = into + row * intoStride;
        StoreKeyed(target, std::bit_cast<Pixels>(turned), kept != nullptr ? kept[row] : Load(target), key);
    }
}

}  // namespace

}  // namespace zubo
