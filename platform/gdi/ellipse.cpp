/*
 * Draws a filled ellipse with an outline, one row at a time. The brush fills the rows first and
 * the pen is stamped over the edge pixels afterwards, so that no later fill row covers the
 * outline. Both passes walk the same rows, cut to those near the clip, and take their extents from
 * EllipseRow, which keeps fill and outline on one shape.
 */
#include <algorithm>

#include "platform/gdi/raster_spans.h"

namespace zubo {
namespace {

// The interior of row y: pixels whose four neighbours all lie in the ellipse too.
std::optional<device::Span> InteriorRow(const RECT& box, int y) {
    const std::optional<device::Span> row = device::EllipseRow(box, y);
    const std::optional<device::Span> above = device::EllipseRow(box, y - 1);
    const std::optional<device::Span> below = device::EllipseRow(box, y + 1);
    if (!row || !above || !below) return std::nullopt;
    // Spans leave out their right end. A row of 2 to 10 between rows of 4 to 8 and 1 to 11 has the
    // interior 4 to 8.
    const int left = std::max({row->left + 1, above->left, below->left});
    const int right = std::min({row->right - 1, above->right, below->right});
    if (left >= right) return std::nullopt;
    return device::Span{left, right};
}

// The pen over the ellipse's edge: every pixel of a row that is not interior.
void OutlineRow(const device::DrawTarget& target, const RECT& box, int y, const device::Pen& pen,
                std::uint32_t pixel) {
    const std::optional<device::Span> row = device::EllipseRow(box, y);
    if (!row) return;
    const std::optional<device::Span> inner = InteriorRow(box, y);
    // A row without interior gets an empty gap at its right end, so the first loop stamps the
    // whole row and the second nothing.
    const device::Span gap = inner ? *inner : device::Span{row->right, row->right};
    for (int x = row->left; x < gap.left; ++x) device::StampPen(target, x, y, pen.width, pixel);
    for (int x = std::max(gap.right, gap.left); x < row->right; ++x) device::StampPen(target, x, y, pen.width, pixel);
}

}  // namespace

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
    const device::DeviceContext* context = device::FindDc(dc);
    const std::optional<device::DrawTarget> target = device::ResolveTarget(dc);
    if (!context || !target) return FALSE;
    const RECT box{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    // The sides are measured in 64 bits, as the difference of two far apart int corners may not
    // fit an int.
    if (static_cast<long long>(box.right) - box.left > device::kEllipseLimit ||
        static_cast<long long>(box.bottom) - box.top > device::kEllipseLimit) {
        return FALSE;
    }
    const std::uint32_t fill = device::EncodeColour(target->pixels, device::CurrentBrush(*context).colour);
    const device::Pen pen = device::CurrentPen(*context);
    const std::uint32_t outline = device::EncodeColour(target->pixels, pen.colour);
    // Rows just outside the clip are walked too, because a wide pen stamped there can still mark
    // pixels inside. A width of 5 adds 3 rows on either side.
    const int reach = pen.width / 2 + 1;
    const int first = std::max(box.top, target->clip.top - reach);
    const int last = std::min(box.bottom, target->clip.bottom + reach);
    for (int y = first; y < last; ++y) {
        if (const std::optional<device::Span> span = device::EllipseRow(box, y)) {
            device::PaintClippedSpan(*target, y, span->left, span->right, fill);
        }
    }
    for (int y = first; y < last; ++y) OutlineRow(*target, box, y, pen, outline);
    return TRUE;
}

}  // namespace zubo
