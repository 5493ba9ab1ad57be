/*
 * Manages the device context, pen and brush that Canvas draws with. The constructor attaches a
 * window or bitmap by kind, and the attach methods set valid before RefreshPenAndBrush, which does
 * nothing without it. SetPenWidth and SetColor store the new value and refresh, so the selected
 * objects follow the fields.
 */
#include "framework/gdi/canvas.h"

namespace zubo {

Canvas::Canvas(int targetKind, void* handle) : kind(targetKind) {
    valid = false;
    if (kind == 0) AttachWindow(reinterpret_cast<HWND>(handle));
    if (kind == 1) AttachBitmap(reinterpret_cast<HBITMAP>(handle));
}

Canvas::~Canvas() {
    if (!valid) return;
    // This still needs the DC, so it precedes giving the DC back. A DC from GetDC must go to
    // ReleaseDC, one from CreateCompatibleDC to DeleteDC.
    ReleasePenAndBrush();
    if (kind == 0) ReleaseDC(window, dc);
    if (kind == 1) DeleteDC(dc);
}

void Canvas::AttachWindow(HWND target) {
    window = target;
    dc = GetDC(target);
    ResetState();
    valid = dc != nullptr;
    RefreshPenAndBrush();
}

void Canvas::AttachBitmap(HBITMAP bitmap) {
    dc = CreateCompatibleDC(nullptr);
    // The bitmap stays selected until the destructor deletes the DC; the canvas does not own it.
    SelectObject(dc, bitmap);
    ResetState();
    valid = dc != nullptr;
    RefreshPenAndBrush();
}

void Canvas::ResetState() {
    pen = oldPen = nullptr;
    brush = oldBrush = nullptr;
    penWidth = 0;
    red = green = blue = 0;
}

void Canvas::RefreshPenAndBrush() {
    if (!valid) return;
    ReleasePenAndBrush();
    // Width 0, the default, gives a pen one pixel wide.
    pen = CreatePen(PS_SOLID, penWidth, RGB(red, green, blue));
    oldPen = SelectObject(dc, pen);
    brush = CreateSolidBrush(RGB(red, green, blue));
    oldBrush = SelectObject(dc, brush);
}

void Canvas::ReleasePenAndBrush() {
    if (!valid) return;
    if (pen) {
        // An object must not be deleted while selected, so the DC's earlier pen goes back first.
        SelectObject(dc, oldPen);
        DeleteObject(pen);
        pen = nullptr;
    }
    if (brush) {
        SelectObject(dc, oldBrush);
        DeleteObject(brush);
        brush = nullptr;
    }
}

int Canvas::SetPenWidth(int width) {
    if (!valid) return 0;
    const int previous = penWidth;
    penWidth = width;
    RefreshPenAndBrush();
    return previous;
}

void Canvas::SetColor(int newRed, int newGreen, int newBlue) {
    if (!valid || (newRed == red && newGreen == green && newBlue == blue)) return;
    red = newRed;
    green = newGreen;
    blue = newBlue;
    RefreshPenAndBrush();
}

void Canvas::SetClip(int left, int top, int right, int bottom) {
    if (!valid) return;
    // A region leaves out its right and bottom edges, hence the + 1: right 239 must become 240 to
    // keep column 239.
    HRGN region = CreateRectRgn(left, top, right + 1, bottom + 1);
    SelectClipRgn(dc, region);
    // SelectClipRgn uses a copy of the region, so this one can be deleted at once.
    DeleteObject(region);
}

void Canvas::ResetClip() {
    if (valid) SelectClipRgn(dc, nullptr);
}

}  // namespace zubo
