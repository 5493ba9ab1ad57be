/*
 * Turns shape calls into GDI calls on the canvas's DC, drawing with its current pen and brush.
 */
#include "framework/gdi/canvas.h"

namespace zubo {

void Canvas::DrawPoint(int x, int y) {
    if (!valid) return;
    // Polyline leaves out the last point, so only (x, y) is drawn with a one-pixel pen.
    const POINT points[] = {{x, y}, {x + 1, y + 1}};
    Polyline(dc, points, 2);
}

void Canvas::DrawLine(int x1, int y1, int x2, int y2) {
    if (!valid) return;
    const POINT points[] = {{x1, y1}, {x2, y2}};
    Polyline(dc, points, 2);
}

void Canvas::DrawRectangle(int left, int top, int right, int bottom) {
    if (!valid) return;
    // Returning to the first point closes the outline; the end pixel left out was already drawn by
    // the first segment.
    const POINT points[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
    Polyline(dc, points, 5);
}

void Canvas::FillRectangle(int left, int top, int right, int bottom) {
    if (!valid) return;
    // FillRect excludes the right and bottom edges: 10 to 12 is passed as 10 to 13 and fills 3
    // columns.
    const RECT rect{left, top, right + 1, bottom + 1};
    FillRect(dc, &rect, brush);
}

void Canvas::FillCircle(int centreX, int centreY, int radius) {
    if (valid) Ellipse(dc, centreX - radius, centreY - radius, centreX + radius, centreY + radius);
}

void Canvas::FillTriangle(int x1, int y1, int x2, int y2, int x3, int y3) {
    if (!valid) return;
    const POINT points[] = {{x1, y1}, {x2, y2}, {x3, y3}};
    Polygon(dc, points, 3);
}

bool Canvas::StretchBitmap(int x, int y, int width, int height, HBITMAP bitmap, int sourceX, int sourceY,
                           int sourceWidth, int sourceHeight) {
    if (!valid) return false;
    HDC source = CreateCompatibleDC(nullptr);
    if (!source) return false;
    // A bitmap already selected into another DC cannot be selected here, so it must not be the one
    // this canvas draws on.
    SelectObject(source, bitmap);
    const BOOL copied = StretchBlt(dc, x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight, SRCCOPY);
    DeleteDC(source);
    return copied != FALSE;
}

}  // namespace zubo
