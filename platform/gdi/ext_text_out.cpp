/*
 * Draws one line of text in the system font, with the given point as the top left corner of its
 * cell. In OPAQUE mode the whole cell is painted in the background colour first, and the glyphs go
 * over it. The flags, rectangle and spacing arguments have no effect.
 */
#include "platform/gdi/raster_spans.h"
#include "platform/gdi/system_font.h"

namespace zubo {
namespace {

// Sets the pixels a glyph covers, with its pen position at penX on the given baseline.
void DrawGlyph(const device::DrawTarget& target, const device::Glyph& glyph, int penX, int baseline,
               std::uint32_t pixel) {
    for (int row = 0; row < glyph.rows; ++row) {
        const int y = baseline - glyph.top + row;
        for (int column = 0; column < glyph.width; ++column) {
            // Coverage counts as on or off: a value other than zero gives the full ink, without
            // blending.
            if (!glyph.coverage[static_cast<std::size_t>(row) * glyph.width + column]) continue;
            const int x = penX + glyph.left + column;
            device::PaintClippedSpan(target, y, x, x + 1, pixel);
        }
    }
}

}  // namespace

BOOL ExtTextOutW(HDC dc, int x, int y, UINT, const RECT*, LPCWSTR text, UINT count, const int*) {
    const device::DeviceContext* context = device::FindDc(dc);
    const std::optional<device::DrawTarget> target = device::ResolveTarget(dc);
    device::SystemFont* font = device::SystemFont::Get();
    if (!context || !target || !font || (!text && count > 0)) return FALSE;
    const int left = device::ClampCoordinate(x);
    const int top = device::ClampCoordinate(y);
    // Summed in 64 bits, since a long text can be wider than an int holds; the right edge is
    // clamped before it is used.
    long long cellWidth = 0;
    for (UINT k = 0; k < count; ++k) cellWidth += font->GlyphOf(text[k]).advance;
    if (context->backgroundMode == OPAQUE) {
        const std::uint32_t background = device::EncodeColour(target->pixels, context->backgroundColour);
        const int right = device::ClampCoordinate(left + cellWidth);
        for (int row = top; row < top + font->CellHeight(); ++row) {
            device::PaintClippedSpan(*target, row, left, right, background);
        }
    }
    const std::uint32_t ink = device::EncodeColour(target->pixels, context->textColour);
    long long penX = left;
    // Glyphs that start at or past the clip's right edge are left out, which also keeps penX from
    // growing beyond an int.
    for (UINT k = 0; k < count && penX < target->clip.right; ++k) {
        const device::Glyph& glyph = font->GlyphOf(text[k]);
        DrawGlyph(*target, glyph, static_cast<int>(penX), top + font->Ascent(), ink);
        penX += glyph.advance;
    }
    return TRUE;
}

}  // namespace zubo
