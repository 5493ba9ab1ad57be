#include "framework/graphics/rotated_walk.h"

#include <algorithm>
#include <cstring>

#include "framework/graphics/pixel.h"

namespace zubo {

namespace {

constexpr int kLanes = 4;
using Floats = float __attribute__((vector_size(kLanes * sizeof(float))));
using Ints = std::int32_t __attribute__((vector_size(kLanes * sizeof(std::int32_t))));
using Unsigned = std::uint32_t __attribute__((vector_size(kLanes * sizeof(std::uint32_t))));

// The frame as the walk reads it: its top-left pixel, its extent and the sheet's row length.
struct FrameSource {
    const std::uint16_t* frame;
    int sheetWidth;
    int left;
    int top;
    unsigned columns;  // right - left
    unsigned rows;     // bottom - top
    std::uint16_t key;
};

FrameSource SourceOf(const FrameRect& rect, const std::uint16_t* sheet, int sheetWidth) {
    return FrameSource{sheet + rect.top * sheetWidth + rect.left, sheetWidth, rect.left, rect.top,
                       static_cast<unsigned>(rect.right - rect.left), static_cast<unsigned>(rect.bottom - rect.top), g_colorKey};
}

// One destination row of the square, columns firstColumn to the square's or the destination's end.
void WalkRow(const FrameSource& source, float sx, float sy, float a, float d, long long firstColumn, long long lastColumn,
             std::uint16_t* target, int targetWidth) {
    for (long long column = firstColumn; column <= lastColumn && column < targetWidth; ++column) {
        if (column >= 0) {
            // One unsigned comparison per axis tests both ends of the frame.
            const unsigned column0 = static_cast<unsigned>(static_cast<int>(sx) - source.left);
            const unsigned row0 = static_cast<unsigned>(static_cast<int>(sy) - source.top);
            if (column0 <= source.columns && row0 <= source.rows) {
                const std::uint16_t value = source.frame[row0 * source.sheetWidth + column0];
                if (value != source.key) target[column] = value;
            }
        }
        sx = sx + a;
        sy = sy - d;
    }
}

// Four rows at once: lane l holds row l's sums; only the lanes whose source lies in the frame go on
// to read it, one by one.
void WalkFourRows(const FrameSource& source, Floats sx, Floats sy, float a, float d, long long firstColumn,
                  long long lastColumn, std::uint16_t* const targets[kLanes]) {
    const Floats stepX = {a, a, a, a};
    const Floats stepY = {d, d, d, d};
    const Unsigned left = {static_cast<std::uint32_t>(source.left), static_cast<std::uint32_t>(source.left),
                           static_cast<std::uint32_t>(source.left), static_cast<std::uint32_t>(source.left)};
    const Unsigned top = {static_cast<std::uint32_t>(source.top), static_cast<std::uint32_t>(source.top),
                          static_cast<std::uint32_t>(source.top), static_cast<std::uint32_t>(source.top)};
    for (long long column = firstColumn; column <= lastColumn; ++column) {
        if (column >= 0) {
            // The same truncation toward zero as one float at a time, lane by lane.
            const Unsigned column0 = __builtin_convertvector(__builtin_convertvector(sx, Ints), Unsigned) - left;
            const Unsigned row0 = __builtin_convertvector(__builtin_convertvector(sy, Ints), Unsigned) - top;
            const Ints inside = (column0 <= source.columns) & (row0 <= source.rows);
            std::uint64_t halves[2];
            std::memcpy(halves, &inside, sizeof halves);
            if ((halves[0] | halves[1]) != 0) {
                for (int lane = 0; lane < kLanes; ++lane) {
                    if (!inside[lane]) continue;
                    const std::uint16_t value = source.frame[row0[lane] * source.sheetWidth + column0[lane]];
                    if (value != source.key) targets[lane][column] = value;
                }
            }
        }
        sx = sx + stepX;
        sy = sy - stepY;
    }
}

}  // namespace

void WalkSquare(const RotatedWalk& walk, const FrameRect& rect, const std::uint16_t* sheet, int sheetWidth, int x, int y,
                Surface* destination) {
    const FrameSource source = SourceOf(rect, sheet, sheetWidth);
    const long long lastRow = static_cast<long long>(y) + walk.radius;
    float rowX = walk.rowX;
    float rowY = walk.rowY;
    for (long long row = static_cast<long long>(y) - walk.radius; row <= lastRow && row < destination->height; ++row) {
        if (row >= 0) {
            WalkRow(source, walk.j + rowX, walk.k + rowY, walk.a, walk.d, static_cast<long long>(x) - walk.radius,
                    static_cast<long long>(x) + walk.radius, destination->pixels + row * destination->width, destination->width);
        }
        rowX = rowX + walk.d;
        rowY = rowY + walk.a;
    }
}

void WalkSquareFourRows(const RotatedWalk& walk, const FrameRect& rect, const std::uint16_t* sheet, int sheetWidth, int x,
                        int y, Surface* destination) {
    const FrameSource source = SourceOf(rect, sheet, sheetWidth);
    const long long firstColumn = static_cast<long long>(x) - walk.radius;
    const long long lastColumn = std::min<long long>(static_cast<long long>(x) + walk.radius, destination->width - 1LL);
    const long long lastRow = std::min<long long>(static_cast<long long>(y) + walk.radius, destination->height - 1LL);
    float rowX = walk.rowX;
    float rowY = walk.rowY;
    long long row = static_cast<long long>(y) - walk.radius;
    for (; row < 0 && row <= lastRow; ++row) {
        rowX = rowX + walk.d;
        rowY = rowY + walk.a;
    }
    for (; row + kLanes - 1 <= lastRow; row += kLanes) {
        Floats sx;
        Floats sy;
        std::uint16_t* targets[kLanes];
        for (int lane = 0; lane < kLanes; ++lane) {
            sx[lane] = walk.j + rowX;
            sy[lane] = walk.k + rowY;
            targets[lane] = destination->pixels + (row + lane) * destination->width;
            rowX = rowX + walk.d;
            rowY = rowY + walk.a;
        }
        WalkFourRows(source, sx, sy, walk.a, walk.d, firstColumn, lastColumn, targets);
    }
    for (; row <= lastRow; ++row) {
        WalkRow(source, walk.j + rowX, walk.k + rowY, walk.a, walk.d, firstColumn, lastColumn,
                destination->pixels + row * destination->width, destination->width);
        rowX = rowX + walk.d;
        rowY = rowY + walk.a;
    }
}

}  // namespace zubo
