/*
 * Compares two 16-bit screens of the same size and reduces their differences to one rectangle, or
 * merges two such rectangles. Whole rows are compared from the top and then from the bottom to
 * find the vertical extent, and the rows between then widen the columns one after another. The
 * columns begin inverted, so the first differing row sets them and later rows can only push them
 * outward.
 */
#include "platform/host/window/changed_area.h"

#include <algorithm>
#include <cstring>

#include "platform/core/device.h"

namespace zubo::host {

namespace {

constexpr int kWidth = device::kScreenWidth;
constexpr int kHeight = device::kScreenHeight;

bool RowsDiffer(const std::uint16_t* before, const std::uint16_t* after, int y) {
    return std::memcmp(before + y * kWidth, after + y * kWidth, kWidth * sizeof(std::uint16_t)) != 0;
}

constexpr int kChunk = 4;  // pixels compared as one 64-bit word

// Copied with memcpy because a chunk may start at a pixel that is not aligned for a 64-bit read.
bool ChunksAgree(const std::uint16_t* old, const std::uint16_t* now) {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    std::memcpy(&a, old, sizeof a);
    std::memcpy(&b, now, sizeof b);
    return a == b;
}

// Widens the area's columns to take in the pixels of row y that differ, four pixels at a time
// where they agree.
void IncludeRow(const std::uint16_t* before, const std::uint16_t* after, int y, DeviceArea& area) {
    const std::uint16_t* const old = before + y * kWidth;
    const std::uint16_t* const now = after + y * kWidth;
    // Only columns outside the present area are compared. With area.left at 10, the chunks at 0
    // and 4 are tried, 8 + 4 is too far, and columns 8 and 9 are checked singly.
    int left = 0;
    while (left + kChunk <= area.left && ChunksAgree(old + left, now + left)) left += kChunk;
    while (left < area.left && old[left] == now[left]) ++left;
    int right = kWidth;
    while (right - kChunk >= area.right && ChunksAgree(old + right - kChunk, now + right - kChunk)) right -= kChunk;
    while (right > area.right && old[right - 1] == now[right - 1]) --right;
    area.left = left;
    area.right = right;
}

}  // namespace

DeviceArea ChangedArea(const std::uint16_t* before, const std::uint16_t* after) {
    int top = 0;
    while (top < kHeight && !RowsDiffer(before, after, top)) ++top;
    if (top == kHeight) return {0, 0, 0, 0};
    // Row top is known to differ, so the scan upward stops there at the latest and needs no bound.
    int bottom = kHeight;
    while (!RowsDiffer(before, after, bottom - 1)) --bottom;
    DeviceArea area{kWidth, top, 0, bottom};
    for (int y = top; y < bottom; ++y) IncludeRow(before, after, y, area);
    return area;
}

DeviceArea UniteAreas(const DeviceArea& one, const DeviceArea& other) {
    // An empty area must stay out of the minimum: {0, 0, 0, 0} would drag left and top to 0.
    if (one.left >= one.right || one.top >= one.bottom) return other;
    if (other.left >= other.right || other.top >= other.bottom) return one;
    return {std::min(one.left, other.left), std::min(one.top, other.top), std::max(one.right, other.right),
            std::max(one.bottom, other.bottom)};
}

}  // namespace zubo::host
