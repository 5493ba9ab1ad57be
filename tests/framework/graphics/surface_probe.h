#pragma once
// Test helpers that read back what was drawn into a surface.
#include <cstdint>

#include "framework/graphics/surface.h"

namespace zubo::testing {

// The columns of one row holding value: the first, the last and how many; first = last = -1 when none.
struct RowRun {
    int first;
    int last;
    int count;
    bool operator==(const RowRun&) const = default;
};

inline RowRun RunOf(const Surface& surface, int row, std::uint16_t value) {
    RowRun run{-1, -1, 0};
    for (int x = 0; x < surface.width; ++x) {
        if (surface.pixels[row * surface.width + x] != value) continue;
        if (run.first < 0) run.first = x;
        run.last = x;
        ++run.count;
    }
    return run;
}

// How many pixels of the surface hold value.
inline int CountOf(const Surface& surface, std::uint16_t value) {
    int count = 0;
    for (int i = 0; i < surface.width * surface.height; ++i) count += surface.pixels[i] == value;
    return count;
}

// Sets every pixel of the surface to value.
inline void Clear(Surface& surface, std::uint16_t value) {
    for (int i = 0; i < surface.width * surface.height; ++i) surface.pixels[i] = value;
}

}  // namespace zubo::testing
