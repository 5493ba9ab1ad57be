#include "framework/graphics/rotated_walk.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include "framework/graphics/keyed_copy.h"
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
        const std::ptrdiff_t stride = upright_ ? 1 : source_.sheetWidth;
        const std::uint16_t* from = upright_ ? source_.frame + fixed * source_.sheetWidth + first
                                             : source_.frame + static_cast<std::ptrdiff_t>(first) * source_.sheetWidth + fixed;
        CopyKeyedRun(from, runStep_ * stride, into, count, source_.key);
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

// A quarter turn's walk adds a step of 1 or -1 to the moving coordinate once per pixel; the sums
// are exact for long stretches and round only where they grow into a coarser binade, so the sum after
// any number of steps is found stretch by stretch instead of one addition at a time.

// How many steps of 1 or -1 from x keep every sum exact: the sums are multiples of the lowest unit
// of x's significand (at most 1), and each is a float while at most 2^24 of those units. Fewer
// than that where the unit is tiny: the steps beyond are then added one by one.
inline long long ExactSteps(float x, float step) {
    const auto bits = std::bit_cast<std::uint32_t>(x);
    const int biased = static_cast<int>(bits >> 23 & 0xFF);
    const std::uint32_t significand = (bits & 0x7FFFFF) | (biased != 0 ? 0x800000u : 0u);
    constexpr int kDigits = 24;
    int unitExponent = 0;
    if (significand != 0) unitExponent = std::min(0, std::max(biased, 1) - 150 + std::countr_zero(significand));
    if (unitExponent <= -kDigits) return 0;
    const double limit = static_cast<double>(1LL << (kDigits + unitExponent));
    return static_cast<long long>(limit - static_cast<double>(x) * static_cast<double>(step));
}

// The float the walk holds after adding step (1 or -1) to start count times, one addition at a time;
// for |start| + count below 2^24.
inline float SumAfter(float start, float step, long long count) {
    float sum = start;
    while (count > 0) {
        const long long exact = std::min(count, ExactSteps(sum, step));
        sum = static_cast<float>(static_cast<double>(sum) + static_cast<double>(exact) * static_cast<double>(step));
        count -= exact;
        if (count == 0) break;
        // The one addition that rounds, done as the walk does it.
        sum = sum + step;
        --count;
    }
    return sum;
}

// Whether the sums after first..last steps all lie below 2^24, where the stretches are short to walk.
bool SumsStaySmall(float start, long long last) {
    return std::fabs(static_cast<double>(start)) + static_cast<double>(last) < 16777216.0;
}

// The first of lo..hi that passes a test which, once passed, passes for the rest; hi + 1 if none.
template <typename Test>
long long FirstPassing(long long lo, long long hi, Test test) {
    long long end = hi + 1;
    while (lo < end) {
        const long long middle = lo + (end - lo) / 2;
        if (test(middle)) {
            end = middle;
        } else {
            lo = middle + 1;
        }
    }
    return lo;
}

// FirstPassing, trying first where the answer is expected (the sums step by about 1, so plain
// arithmetic lands on it or next to it) and searching only when that misses.
template <typename Test>
long long FirstPassingNear(long long lo, long long hi, double expected, Test test) {
    const double clamped = std::clamp(expected, static_cast<double>(lo), static_cast<double>(hi + 1));
    const long long guess = static_cast<long long>(std::ceil(clamped));
    const auto passes = [&](long long i) { return i > hi || test(i); };
    if (passes(guess)) return guess == lo || !passes(guess - 1) ? guess : FirstPassing(lo, guess - 1, test);
    return passes(guess + 1) ? guess + 1 : FirstPassing(guess + 1, hi, test);
}

// The range of lo..hi where index(i), which only grows with i (or only shrinks), lies in 0..extent;
// first > last when it is empty. Index i's sum is about start + i (or start - i), and the indices
// 0 and extent + 1 begin at sums of about low and high.
struct Range {
    long long first;
    long long last;
};
template <typename Index>
Range RangeInside(long long lo, long long hi, bool growing, long long extent, double start, double low, double high, Index index) {
    if (growing) {
        return {FirstPassingNear(lo, hi, low - start, [&](long long i) { return index(i) >= 0; }),
                FirstPassingNear(lo, hi, high - start, [&](long long i) { return index(i) > extent; }) - 1};
    }
    return {FirstPassingNear(lo, hi, start - high, [&](long long i) { return index(i) <= extent; }),
            FirstPassingNear(lo, hi, start - low, [&](long long i) { return index(i) < 0; }) - 1};
}

// The columns first..last of the square whose sums read the frame, the frame index the first reads
// and the step to each next one's.
struct ColumnRun {
    long long first;
    long long last;
    long long index;
    long long step;
};

// The run of columns lo..hi whose exact sums start, start + step, ... truncate into origin..origin +
// extent; false when they do not read one frame pixel after another (two columns share the index 0
// where the sums cross zero).
bool FindColumnRun(float start, float step, long long origin, long long extent, long long lo, long long hi, ColumnRun* run) {
    // Truncation keeps the indices in the order of the sums, so the columns inside are one range.
    const auto index = [&](long long c) { return static_cast<long long>(static_cast<int>(SumAfter(start, step, c))) - origin; };
    const Range inside = RangeInside(lo, hi, step > 0.0f, extent, start, static_cast<double>(origin), static_cast<double>(origin + extent + 1),
                                     index);
    run->first = inside.first;
    run->last = inside.last;
    run->step = step > 0.0f ? 1 : -1;
    if (run->first > run->last) return true;
    run->index = index(run->first);
    if ((index(run->last) - run->index) * run->step != run->last - run->first) return false;
    // An exact stretch moves the index by 0 or 1 each step; an addition that rounds may move it by 2,
    // so each of those must move it by exactly one for the total to prove a run.
    float sum = SumAfter(start, step, run->first);
    for (long long c = run->first; c < run->last;) {
        const long long exact = std::min(run->last - c, ExactSteps(sum, step));
        sum = static_cast<float>(static_cast<double>(sum) + static_cast<double>(exact) * static_cast<double>(step));
        c += exact;
        if (c == run->last) break;
        const float next = sum + step;
        if (static_cast<int>(next) - static_cast<int>(sum) != run->step) return false;
        sum = next;
        ++c;
    }
    return true;
}

// Calls visit(i, sum, count) for the exact stretches that cover first..last of the walk's sums
// after steps of 1 or -1 from start: the sum after i + k steps is then sum + k * step, k < count.
template <typename Visit>
void ForEachStretch(float start, float step, long long first, long long last, Visit visit) {
    float sum = SumAfter(start, step, first);
    for (long long i = first; i <= last;) {
        const long long exact = std::min(last - i, ExactSteps(sum, step));
        visit(i, sum, exact + 1);
        const float end = step > 0.0f ? sum + static_cast<float>(exact) : sum - static_cast<float>(exact);
        i += exact + 1;
        // The one addition that rounds, done as the walk does it.
        sum = end + step;
    }
}

// Calls visit(i, sum) for i = first..last with the walk's sum after i steps: inside an exact
// stretch each sum follows from the stretch's start alone, so no addition waits on the last.
template <typename Visit>
void ForEachSum(float start, float step, long long first, long long last, Visit visit) {
    ForEachStretch(start, step, first, last, [&](long long i, float sum, long long count) {
        for (long long k = 0; k < count; ++k) visit(i + k, step > 0.0f ? sum + static_cast<float>(k) : sum - static_cast<float>(k));
    });
}

// The square of a quarter turn: where it lies on the destination, how its rows step and the run of
// columns that reads the frame.
struct QuarterTurnSquare {
    FrameSource source;
    RotatedWalk walk;
    bool upright;
    long long left;
    long long top;
    float rowStart;
    float rowStep;
    float columnStart;
    ColumnRun run;

    // The coordinate that stays fixed along a row, from the row's sum down the square.
    float Fixed(float moving) const { return (upright ? walk.k : walk.j) + moving; }
    // Whether the row's tiny step leaves its fixed coordinate as it is for every column.
    bool Stays(float fixed) const { return upright ? fixed - walk.d == fixed : fixed + walk.a == fixed; }
    // The frame row (upright) or column (sideways) the fixed coordinate reads, if inside the frame.
    long long Index(float fixed) const { return static_cast<long long>(static_cast<int>(fixed)) - (upright ? source.top : source.left); }
    long long Extent() const { return upright ? source.rows : source.columns; }
    // The same, -1 outside the frame.
    long long FrameIndex(float fixed) const {
        const long long index = Index(fixed);
        return index >= 0 && index <= Extent() ? index : -1;
    }
    std::uint16_t* Row(long long i, Surface* destination) const { return destination->pixels + (top + i) * destination->width; }
    // Row i walked pixel by pixel, for a row whose fixed coordinate moves.
    void WalkWholeRow(long long i, float fixed, Surface* destination) const {
        WalkRow(source, upright ? columnStart : fixed, upright ? fixed : columnStart, walk.a, walk.d, left, left + 2LL * walk.radius,
                Row(i, destination), destination->width);
    }
    // The sheet pixel that the run's first column reads on a row whose fixed coordinate reads index,
    // and the steps from it to the next column's and the next row's when that reads index + 1.
    const std::uint16_t* RunStart(long long index) const {
        return source.frame + (upright ? index * source.sheetWidth + run.index : run.index * source.sheetWidth + index);
    }
    std::ptrdiff_t ColumnStride() const { return upright ? run.step : run.step * source.sheetWidth; }
    std::ptrdiff_t RowStride() const { return upright ? source.sheetWidth : 1; }
    // Copies the run of rows first.. (count of them) that read frame index index, index + step, ...
    void CopyRows(long long first, long long count, long long index, long long step, Surface* destination) const {
        if (count <= 0 || run.first > run.last) return;
        CopyKeyedBlock(RunStart(index), step * RowStride(), ColumnStride(), Row(first, destination) + left + run.first, destination->width,
                       static_cast<int>(count), static_cast<int>(run.last - run.first + 1), source.key);
    }
};

// Rows of the square that read consecutive frame rows (or columns), copied as one block.
class RowBlocks {
public:
    RowBlocks(const QuarterTurnSquare& square, Surface* destination) : square_(square), destination_(destination) {}
    ~RowBlocks() { Flush(); }
    RowBlocks(const RowBlocks&) = delete;
    RowBlocks& operator=(const RowBlocks&) = delete;

    // Row i, whose fixed coordinate reads frame index (-1 outside the frame), joins the block when
    // it reads the index next to the last row's in the block's direction; else it starts a new one.
    void Add(long long i, long long index) {
        if (index < 0) {
            Flush();
            return;
        }
        const long long change = index - lastIndex_;
        if (rows_ > 0 && (change == 1 || change == -1) && (rows_ == 1 || change == step_)) {
            step_ = change;
            lastIndex_ = index;
            ++rows_;
            return;
        }
        Flush();
        first_ = i;
        firstIndex_ = index;
        lastIndex_ = index;
        step_ = 0;
        rows_ = 1;
    }

    void Flush() {
        square_.CopyRows(first_, rows_, firstIndex_, step_ == 0 ? 1 : step_, destination_);
        rows_ = 0;
    }

private:
    const QuarterTurnSquare& square_;
    Surface* destination_;
    long long first_ = 0;
    long long firstIndex_ = 0;
    long long lastIndex_ = 0;
    long long step_ = 0;
    long long rows_ = 0;
};

// Draws rows lo..hi of the square: those whose fixed coordinate stays copy the frame pixels they
// read, in blocks, and the others are walked pixel by pixel.
void DrawSquareRows(const QuarterTurnSquare& square, long long lo, long long hi, Surface* destination) {
    RowBlocks blocks(square, destination);
    ForEachSum(square.rowStart, square.rowStep, lo, hi, [&](long long i, float moving) {
        const float fixed = square.Fixed(moving);
        if (square.Stays(fixed)) {
            blocks.Add(i, square.FrameIndex(fixed));
        } else {
            blocks.Flush();
            square.WalkWholeRow(i, fixed, destination);
        }
    });
}

// Whether the count rows of an exact stretch starting at sum read frame index first, first + step, ...
// Four rows at a time in vector lanes, each lane with the single sums of its row.
bool StretchReadsConsecutively(const QuarterTurnSquare& square, float sum, long long count, long long first, long long step) {
    const float fixedStart = square.upright ? square.walk.k : square.walk.j;
    const Floats sums = {sum, sum, sum, sum};
    const Floats starts = {fixedStart, fixedStart, fixedStart, fixedStart};
    const auto origin = static_cast<std::int32_t>(square.upright ? square.source.top : square.source.left);
    const Ints origins = {origin, origin, origin, origin};
    const Ints lanes = {0, 1, 2, 3};
    long long k = 0;
    for (; k + kLanes <= count; k += kLanes) {
        const Ints steps = static_cast<std::int32_t>(k) + lanes;
        const Floats offsets = __builtin_convertvector(steps, Floats);
        const Floats moving = square.rowStep > 0.0f ? sums + offsets : sums - offsets;
        const Ints index = __builtin_convertvector(starts + moving, Ints) - origins;
        const Ints expected = static_cast<std::int32_t>(first) + static_cast<std::int32_t>(step) * steps;
        const Ints wrong = index != expected;
        std::uint64_t halves[2];
        std::memcpy(halves, &wrong, sizeof halves);
        if ((halves[0] | halves[1]) != 0) return false;
    }
    for (; k < count; ++k) {
        const float moving = square.rowStep > 0.0f ? sum + static_cast<float>(k) : sum - static_cast<float>(k);
        if (square.Index(square.Fixed(moving)) != first + step * k) return false;
    }
    return true;
}

// Draws rows lo..hi, which all keep their fixed coordinate and read the frame: one block when they
// read consecutive frame indices, as they do but where a sum rounds across an index.
void DrawFrameRows(const QuarterTurnSquare& square, long long lo, long long hi, Surface* destination) {
    if (lo > hi) return;
    const auto indexAt = [&](long long i) { return square.Index(square.Fixed(SumAfter(square.rowStart, square.rowStep, i))); };
    const long long first = indexAt(lo);
    const long long step = lo < hi ? indexAt(lo + 1) - first : 1;
    bool consecutive = step == 1 || step == -1;
    if (consecutive) {
        ForEachStretch(square.rowStart, square.rowStep, lo, hi, [&](long long i, float sum, long long count) {
            consecutive = consecutive && StretchReadsConsecutively(square, sum, count, first + step * (i - lo), step);
        });
    }
    if (consecutive) {
        square.CopyRows(lo, hi - lo + 1, first, step, destination);
    } else {
        DrawSquareRows(square, lo, hi, destination);
    }
}

// Draws the rows firstRow..lastRow of the square that can show anything: those whose fixed
// coordinate reads the frame, and those near zero, where the row's tiny step may move it. Both
// are ranges, as the fixed coordinates are in the order of their sums.
void DrawVisibleRows(const QuarterTurnSquare& square, long long firstRow, long long lastRow, Surface* destination) {
    const bool growing = square.rowStep > 0.0f;
    const auto fixedAt = [&](long long i) { return square.Fixed(SumAfter(square.rowStart, square.rowStep, i)); };
    const double start = static_cast<double>(square.Fixed(square.rowStart));
    const auto origin = static_cast<double>(square.upright ? square.source.top : square.source.left);
    const Range inside = RangeInside(firstRow, lastRow, growing, square.Extent(), start, origin, origin + static_cast<double>(square.Extent()) + 1.0,
                                     [&](long long i) { return square.Index(fixedAt(i)); });
    // Where |fixed| > 2^(q + 24), with |step| < 2^q, the tiny step is under half a unit of it (at
    // 2^(q + 24) itself the unit below is half as large), and up to there, where the units are at
    // most 8 |step|, each addition moves it by at most 5 |step|: only the rows near zero whose fixed
    // coordinate comes that close to the frame's are walked.
    const float step = std::fabs(square.upright ? square.walk.d : square.walk.a);
    int exponent = 0;
    std::frexp(step, &exponent);
    const double bound = std::ldexp(1.0, exponent + 24);
    const double drift = 5.0 * static_cast<double>(step) * (2.0 * square.walk.radius + 1.0);
    // A fixed coordinate reads the frame from origin on (from above -1 for an origin of 0, as
    // truncation takes (-1, 0) to 0).
    const double lower = origin >= 0.0 ? std::max(-bound, (origin > 0.0 ? origin : -1.0) - drift) : -bound;
    const double upper = origin >= 0.0 ? std::min(bound, origin + static_cast<double>(square.Extent()) + 1.0 + drift) : bound;
    Range nearZero{0, -1};
    if (step != 0.0f && lower < upper) {
        nearZero = RangeInside(firstRow, lastRow, growing, 0, start, lower, upper, [&](long long i) {
            const double fixed = fixedAt(i);
            return fixed < lower ? -1 : fixed > upper ? 1 : 0;
        });
    }
    if (nearZero.first > nearZero.last || inside.first > inside.last) {
        DrawFrameRows(square, inside.first, inside.last, destination);
        DrawSquareRows(square, nearZero.first, nearZero.last, destination);
        return;
    }
    // The rows of the frame off the near-zero range keep their fixed coordinate for certain.
    DrawFrameRows(square, inside.first, std::min(inside.last, nearZero.first - 1), destination);
    DrawFrameRows(square, std::max(inside.first, nearZero.last + 1), inside.last, destination);
    DrawSquareRows(square, nearZero.first, nearZero.last, destination);
}

// A quarter turn drawn from the rows and columns the walk's sums give, each row copying its run of
// frame pixels at once; false, drawing nothing, when the columns do not read one run of the frame or
// the sums grow too large to find stretch by stretch.
bool DrawExactQuarterTurn(const FrameSource& source, const RotatedWalk& walk, bool upright, int x, int y, Surface* destination) {
    // Down the square the coordinate that moves along a row must stay put for every row.
    const float still = upright ? walk.rowX : walk.rowY;
    if (still + (upright ? walk.d : walk.a) != still) return false;
    const long long radius = walk.radius;
    const long long firstRow = std::max<long long>(0, radius - y);
    const long long lastRow = std::min<long long>(2 * radius, destination->height - 1LL - y + radius);
    const long long firstColumn = std::max<long long>(0, radius - x);
    const long long lastColumn = std::min<long long>(2 * radius, destination->width - 1LL - x + radius);
    if (firstRow > lastRow || firstColumn > lastColumn) return true;
    const float rowStart = upright ? walk.rowY : walk.rowX;
    const float rowStep = upright ? walk.a : walk.d;
    const float columnStart = upright ? walk.j + still : walk.k + still;
    const float columnStep = upright ? walk.a : -walk.d;
    ColumnRun run{};
    if (!SumsStaySmall(rowStart, lastRow) || !SumsStaySmall(columnStart, lastColumn) ||
        !FindColumnRun(columnStart, columnStep, upright ? source.left : source.top, upright ? source.columns : source.rows,
                       firstColumn, lastColumn, &run)) {
        return false;
    }
    const QuarterTurnSquare square{source, walk, upright, x - radius, y - radius, rowStart, rowStep, columnStart, run};
    DrawVisibleRows(square, firstRow, lastRow, destination);
    return true;
}

}  // namespace

bool WalkSquareQuarterTurn(const RotatedWalk& walk, const FrameRect& rect, const std::uint16_t* sheet, int sheetWidth, int x,
                           int y, Surface* destination, bool sharesMemory) {
    const bool upright = walk.a == 1.0f || walk.a == -1.0f;
    const bool sideways = walk.d == 1.0f || walk.d == -1.0f;
    if (upright == sideways) return false;
    const FrameSource source = SourceOf(rect, sheet, sheetWidth);
    if (!sharesMemory && DrawExactQuarterTurn(source, walk, upright, x, y, destination)) return true;
    QuarterTurnRows rows(source, walk, upright, !sharesMemory);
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
