/*
 * Builds a bevelled box from four edge strips, an optional face and two corner triangles, where
 * later shapes paint over earlier ones.
 */
#include "framework/gdi/canvas.h"

namespace zubo {

void Canvas::DrawBevel(int left, int top, int right, int bottom, int e, bool sunken, bool hollow) {
    constexpr int kLight = 223;
    constexpr int kDark = 128;
    constexpr int kFace = 192;
    const int first = sunken ? kDark : kLight;
    const int second = sunken ? kLight : kDark;
    SetColor(first, first, first);
    FillRectangle(left, top, right, top + e);
    FillRectangle(left, top + e, left + e, bottom);
    SetColor(second, second, second);
    FillRectangle(left + e, bottom - e, right, bottom);
    FillRectangle(right - e, top + e, right, bottom - e);
    if (!hollow) {
        SetColor(kFace, kFace, kFace);
        // The face covers the innermost pixel of each strip, so the border shows e pixels with a
        // face and e + 1 when hollow.
        FillRectangle(left + e, top + e, right - e, bottom - e);
    }
    SetColor(second, second, second);
    // Splits the lower-left corner diagonally between the two shades; the next call does the same
    // at the upper right.
    FillTriangle(left, bottom, left + e, bottom - e, left + e, bottom);
    FillTriangle(right - e, top + e, right, top, right, top + e);
}

}  // namespace zubo
