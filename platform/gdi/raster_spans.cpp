/*
 * Reduces shapes to horizontal runs and paints them inside the clip. StampPen asks EllipseRow for
 * the columns of each visible disc row and sends them to PaintClippedSpan, which trims them and
 * calls FillSpan. The rounding helpers keep column arithmetic right on negative coordinates.
 */
#include "platform/gdi/raster_spans.h"

#include <algorithm>
#include <cmath>

namespace zubo::device {

long long FloorDiv(long long numerator, long long denominator) {
    const long long quotient = numerator / denominator;
    // C++ division truncates toward zero, so -7 / 2 gives -3 with a remainder; the signs differ,
    // and the result drops to -4.
    return (numerator % denominator != 0 && ((numerator < 0) != (denominator < 0))) ? quotient - 1 : quotient;
}

long long CeilDiv(long long numerator, long long denominator) { return -FloorDiv(-numerator, denominator); }

int ClampCoordinate(long long value) {
    return static_cast<int>(std::clamp<long long>(value, -kCoordinateLimit, kCoordinateLimit));
}

void PaintClippedSpan(const DrawTarget& target, int y, int left, int right, std::uint32_t pixel) {
    if (y < target.clip.top || y >= target.clip.bottom) return;
    left = std::max(left, static_cast<int>(target.clip.left));
    right = std::min(right, static_cast<int>(target.clip.right));
    if (left < right) FillSpan(target.pixels, y, left, right, pixel);
}

std::optional<Span> EllipseRow(const RECT& box, int y) {
    // In doubled coordinates a pixel centre is (2x + 1, 2y + 1); it is inside when
    // X^2 H^2 + Y^2 W^2 <= W^2 H^2 with X and Y measured from the doubled box centre.
    const long long width = box.right - box.left;
    const long long height = box.bottom - box.top;
    if (y < box.top || y >= box.bottom || width <= 0) return std::nullopt;
    const long long rowOffset = 2LL * y + 1 - (box.top + box.bottom);
    const long long room = width * width * (height * height - rowOffset * rowOffset);
    if (room < 0) return std::nullopt;
    const long long h2 = height * height;
    // The floating-point root is only a first guess; the loops below move it to the exact largest
    // integer that fits. For a 4 x 4 box at the origin and y = 0, room is 112 and h2 is 16, so
    // reach is 2 and the columns are 1 and 2.
    auto reach = static_cast<long long>(std::sqrt(static_cast<double>(room) / static_cast<double>(h2)));
    while (reach > 0 && reach * reach * h2 > room) --reach;
    while ((reach + 1) * (reach + 1) * h2 <= room) ++reach;
    const long long centre = box.left + box.right;
    // Columns x with |2x + 1 - centre| <= reach.
    const long long first = CeilDiv(centre - reach - 1, 2);
    const long long last = FloorDiv(centre + reach - 1, 2);
    // A narrow row can fall between two pixel centres and hold no column.
    if (first > last) return std::nullopt;
    return Span{static_cast<int>(first), static_cast<int>(last + 1)};
}

void StampPen(const DrawTarget& target, int x, int y, int width, std::uint32_t pixel) {
    if (width <= 1) {
        PaintClippedSpan(target, y, x, x + 1, pixel);
        return;
    }
    // Width 3 at x = 10 covers columns 9 to 11; an even width of 4 covers 8 to 11, with the extra
    // column on the left.
    const RECT box{x - width / 2, y - width / 2, x - width / 2 + width, y - width / 2 + width};
    for (int row = std::max(box.top, target.clip.top); row < std::min(box.bottom, target.clip.bottom); ++row) {
        if (const std::optional<Span> span = EllipseRow(box, row)) {
            PaintClippedSpan(target, row, span->left, span->right, pixel);
        }
    }
}

}  // namespace zubo::device
