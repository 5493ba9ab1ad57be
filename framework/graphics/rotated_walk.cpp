#include "framework/graphics/rotated_walk.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "framework/graphics/pixel.h"

namespace zubo {

namespace {

constexpr int kLanes = 4;
using Floats = float __attribute__((vector_size(kLanes * sizeof(float))));
using Ints = std::int32_t __attribute__((vector_size(kLanes * sizeof(std::int32_t))));
using Unsigned = std::uint32_t __attribute__((vector_size(kLanes * sizeof(std::uint32_t))));
constexpr int kRunLanes = 8;
using Pixels = std::uint16_t __attribute__((vector_size(kRunLanes * sizeof(std::uint16_t))));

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

// At a quarter turn one coordinate moves by exactly 1 along a row and the other by a step too small
// to change it. What the moving one reads depends only on its start, which the rows share as long as
// the tiny step leaves it too; so the frame index of every column is worked out once, with the walk's
// own sums, and each row whose fixed coordinate lies in the frame copies its run of pixels.
class QuarterTurnRows {
public:
    QuarterTurnRows(const FrameSource& source, const RotatedWalk& walk, bool upright, bool separate)
        : source_(source), walk_(walk), upright_(upright), separate_(separate), along_(static_cast<std::size_t>(2 * walk.radius + 1)) {}

    // Draws one destination row whose walk starts at (sx, sy); the general row where the fixed
    // coordinate would move.
    void DrawRow(float sx, float sy, long long firstColumn, long long lastColumn, std::uint16_t* target, int targetWidth) {
        const bool stays = upright_ ? sy - walk_.d == sy : sx + walk_.a == sx;
        if (!stays) {
            WalkRow(source_, sx, sy, walk_.a, walk_.d, firstColumn, lastColumn, target, targetWidth);
            return;
        }
        const unsigned fixed = static_cast<unsigned>(static_cast<int>(upright_ ? sy : sx) - (upright_ ? source_.top : source_.left));
        if (fixed > (upright_ ? source_.rows : source_.columns)) return;
        const float start = upright_ ? sx : sy;
        if (!mapped_ || std::memcmp(&start, &mappedStart_, sizeof start) != 0) Map(start);
        if (firstInside_ > lastInside_) return;
        const long long from = std::max<long long>(firstInside_, -firstColumn);
        const long long to = std::min<long long>(lastInside_, std::min<long long>(lastColumn, targetWidth - 1LL) - firstColumn);
        if (from > to) return;
        if (runStep_ != 0 && separate_) {
            CopyRun(fixed, along_[static_cast<std::size_t>(from)], target + firstColumn + from, to - from + 1);
            return;
        }
        for (long long c = from; c <= to; ++c) {
            const int index = along_[static_cast<std::size_t>(c)];
            if (index < 0) continue;
            const std::uint16_t value = upright_ ? source_.frame[fixed * source_.sheetWidth + static_cast<unsigned>(index)]
                                                 : source_.frame[static_cast<unsigned>(index) * source_.sheetWidth + fixed];
            if (value != source_.key) target[firstColumn + c] = value;
        }
    }

private:
    // Copies count pixels of a run whose first column reads frame index first (a column when
    // upright, a row when sideways) and each next one a step further, leaving the colour key out.
    void CopyRun(unsigned fixed, int first, std::uint16_t* into, long long count) const {
        const std::uint16_t key = source_.key;
        const std::ptrdiff_t stride = upright_ ? 1 : source_.sheetWidth;
        const std::ptrdiff_t step = runStep_ * stride;
        const std::uint16_t* from = upright_ ? source_.frame + fixed * source_.sheetWidth + first
                                             : source_.frame + static_cast<std::ptrdiff_t>(first) * source_.sheetWidth + fixed;
        long long k = 0;
        if (step == 1 || step == -1) {
            // Eight pixels at a time (a row read backwards has its lanes turned round): the key's
            // lanes keep what the destination holds.
            for (; k + kRunLanes <= count; k += kRunLanes) {
                Pixels value;
                Pixels kept;
                if (step == 1) {
                    std::memcpy(&value, from + k, sizeof value);
                } else {
                    std::memcpy(&value, from - k - (kRunLanes - 1), sizeof value);
                    value = __builtin_shufflevector(value, value, 7, 6, 5, 4, 3, 2, 1, 0);
                }
                std::memcpy(&kept, into + k, sizeof kept);
                const Pixels keyed = value == key;
                const Pixels blended = (kept & keyed) | (value & ~keyed);
                std::memcpy(into + k, &blended, sizeof blended);
            }
        }
        for (; k < count; ++k) {
            const std::uint16_t value = from[k * step];
            if (value != key) into[k] = value;
        }
    }

    // The frame column (upright) or row (sideways) that each column of a row starting at start reads,
    // -1 outside the frame: the same additions, in the same order, as the general row.
    void Map(float start) {
        const unsigned origin = static_cast<unsigned>(upright_ ? source_.left : source_.top);
        const unsigned extent = upright_ ? source_.columns : source_.rows;
        firstInside_ = static_cast<long long>(along_.size());
        lastInside_ = -1;
        float value = start;
        for (std::size_t c = 0; c < along_.size(); ++c) {
            const unsigned index = static_cast<unsigned>(static_cast<int>(value)) - origin;
            const bool inside = index <= extent;
            along_[c] = inside ? static_cast<int>(index) : -1;
            if (inside) {
                firstInside_ = std::min<long long>(firstInside_, static_cast<long long>(c));
                lastInside_ = static_cast<long long>(c);
            }
            value = upright_ ? value + walk_.a : value - walk_.d;
        }
        // Whether the run inside reads consecutive frame pixels, one further (or one back) each column.
        runStep_ = 0;
        for (const int step : {1, -1}) {
            bool run = firstInside_ <= lastInside_;
            for (long long c = firstInside_; run && c <= lastInside_; ++c) {
                run = along_[static_cast<std::size_t>(c)] ==
                      along_[static_cast<std::size_t>(firstInside_)] + step * static_cast<int>(c - firstInside_);
            }
            if (run) runStep_ = step;
        }
        mappedStart_ = start;
        mapped_ = true;
    }

    FrameSource source_;
    RotatedWalk walk_;
    bool upright_;  // 0 or 180 degrees: the column moves along a row; else the frame row does
    bool separate_;  // the destination shares no memory with the sheet, so reads may run ahead of writes
    int runStep_ = 0;  // 1 or -1 when the run inside reads consecutive frame pixels that way; else 0
    std::vector<int> along_;
    bool mapped_ = false;
    float mappedStart_ = 0.0f;
    long long firstInside_ = 0;
    long long lastInside_ = -1;
};

}  // namespace

bool WalkSquareQuarterTurn(const RotatedWalk& walk, const FrameRect& rect, const std::uint16_t* sheet, int sheetWidth, int x,
                           int y, Surface* destination, bool sharesMemory) {
    const bool upright = walk.a == 1.0f || walk.a == -1.0f;
    const bool sideways = walk.d == 1.0f || walk.d == -1.0f;
    if (upright == sideways) return false;
    QuarterTurnRows rows(SourceOf(rect, sheet, sheetWidth), walk, upright, !sharesMemory);
    const long long lastRow = static_cast<long long>(y) + walk.radius;
    float rowX = walk.rowX;
    float rowY = walk.rowY;
    for (long long row = static_cast<long long>(y) - walk.radius; row <= lastRow && row < destination->height; ++row) {
        if (row >= 0) {
            rows.DrawRow(walk.j + rowX, walk.k + rowY, static_cast<long long>(x) - walk.radius,
                         static_cast<long long>(x) + walk.radius, destination->pixels + row * destination->width, destination->width);
        }
        rowX = rowX + walk.d;
        rowY = rowY + walk.a;
    }
    return true;
}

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
