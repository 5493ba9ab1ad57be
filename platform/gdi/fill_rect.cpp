/*
 * Fills a rectangle of a DC's target with a brush's colour, row by row, leaving out the bottom
 * row.
 */
#include <algorithm>

#include "platform/gdi/raster_spans.h"

namespace zubo {

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    const std::optional<device::DrawTarget> target = device::ResolveTarget(dc);
    const device::Brush* found = device::FindObject<device::Brush>(ToObject(brush));
    if (!target || !rect || !found) return 0;
    const std::uint32_t pixel = device::EncodeColour(target->pixels, found->colour);
    // Cutting the rows to the clip first keeps a huge rectangle from costing more than the visible
    // rows; an inverted one paints nothing.
    const int top = std::max(rect->top, target->clip.top);
    const int bottom = std::min(rect->bottom, target->clip.bottom);
    for (int y = top; y < bottom; ++y) device::PaintClippedSpan(*target, y, rect->left, rect->right, pixel);
    return 1;
}

}  // namespace zubo
