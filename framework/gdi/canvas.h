#pragma once
// A drawing object over one GDI device context: a window's or one holding a bitmap.
#include "platform/api/gdi.h"

namespace zubo {

class Canvas {
public:
    // kind 0 puts the canvas on a window (handle is an HWND), kind 1 on a bitmap (an HBITMAP);
    // any other kind, or a DC the platform refuses, leaves the canvas invalid and inert.
    Canvas(int kind, void* handle);
    virtual ~Canvas();

    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Sets the pen width and re-creates pen and brush; the previous width, 0 without a DC.
    virtual int SetPenWidth(int width);
    // Makes this the colour of pen, brush and text; an unchanged colour creates nothing.
    virtual void SetColor(int red, int green, int blue);
    // Clips all drawing to the inclusive rectangle, replacing any earlier clip.
    virtual void SetClip(int left, int top, int right, int bottom);
    // Lets drawing reach the whole target again.
    virtual void ResetClip();
    // Sets the pixel (x, y) with the pen.
    virtual void DrawPoint(int x, int y);
    // A line from (x1, y1) to (x2, y2), the end pixel left out.
    virtual void DrawLine(int x1, int y1, int x2, int y2);
    // The outline of the inclusive rectangle, all four corners included.
    virtual void DrawRectangle(int left, int top, int right, int bottom);
    // Fills the inclusive rectangle with the brush.
    virtual void FillRectangle(int left, int top, int right, int bottom);
    // A disc 2 x radius pixels across, outlined and filled in the current colour.
    virtual void FillCircle(int centreX, int centreY, int radius);
    // A triangle, outlined and filled in the current colour.
    virtual void FillTriangle(int x1, int y1, int x2, int y2, int x3, int y3);
    // Text with its top-left corner at (x, y) on a cell of the given colour.
    virtual void DrawStringOnColor(int x, int y, const char* text, int red, int green, int blue);
    // Text with its top-left corner at (x, y), glyphs only.
    virtual void DrawString(int x, int y, const char* text);
    // Copies a source rectangle of the bitmap onto the destination rectangle, scaled; false when
    // there is no DC, no temporary DC or the copy fails.
    virtual bool StretchBitmap(int x, int y, int width, int height, HBITMAP bitmap, int sourceX, int sourceY,
                               int sourceWidth, int sourceHeight);
    // A box with a border of the given thickness that looks raised or, when sunken, pressed in.
    virtual void DrawBevel(int left, int top, int right, int bottom, int thickness, bool sunken, bool hollow);

    // Takes the window's DC and the default state.
    void AttachWindow(HWND target);
    // Takes a new memory DC holding the bitmap, and the default state.
    void AttachBitmap(HBITMAP bitmap);
    // Replaces pen and brush with new ones of the current width and colour.
    void RefreshPenAndBrush();
    // Selects the DC's own pen and brush back and deletes the canvas's.
    void ReleasePenAndBrush();

    bool valid = false;
    int kind = 0;
    int penWidth = 0;
    int red = 0;
    int green = 0;
    int blue = 0;
    HWND window = nullptr;
    HDC dc = nullptr;
    HPEN pen = nullptr;
    HPEN oldPen = nullptr;
    HBRUSH brush = nullptr;
    HBRUSH oldBrush = nullptr;

private:
    void ResetState();
    void DrawText(int x, int y, const char* text);
};

}  // namespace zubo
