#pragma once
// The pieces that every shape is made of: clipped spans, pen stamps and the rows of an ellipse.
#include <cstdint>
#include <optional>

#include "platform/gdi/device_context.h"

namespace zubo::device {

// Shapes keep their coordinates within this range, so no product of two of them overflows.
constexpr int kCoordinateLimit = 1 << 24;
int ClampCoordinate(long long value);
// Integer division rounding down, and up.
long long FloorDiv(long long numerator, long long denominator);
long long CeilDiv(long long numerator, long long denominator);

// Fills columns left ... right - 1 of row y where they lie inside the target's clip.
void PaintClippedSpan(const DrawTarget& target, int y, int left, int right, std::uint32_t pixel);

// Columns left ... right - 1 of one row of a shape.
struct Span {
    int left;
    int right;
};

// The pixels of row y whose centres lie inside the ellipse of the box (right and bottom
// excluded); empty when the row holds none. The box is at most kEllipseLimit across.
constexpr int kEllipseLimit = 1 << 15;
std::optional<Span> EllipseRow(const RECT& box, int y);

// Paints a pen's mark at a pixel: the pixel itself for widths 0 and 1, else a disc of that diameter.
void StampPen(const DrawTarget& target, int x, int y, int width, std::uint32_t pixel);

}  // namespace zubo::device
