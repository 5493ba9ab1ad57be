#pragma once
// The device's graphics device interface: device contexts, DIB sections, pens, brushes, clip
// regions, shapes, text and bit-block transfers. Every handle is checked on every call; a stale or
// foreign handle gets the call's failure value.
#include "platform/api/types.h"

namespace zubo {

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    void* bmBits;
};

constexpr DWORD BI_RGB = 0;
// A 16-bit section whose three colour masks follow the header (5-6-5 or 5-5-5).
constexpr DWORD BI_BITFIELDS = 3;
constexpr UINT DIB_RGB_COLORS = 0;
constexpr int PS_SOLID = 0;
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
// Region kinds that SelectClipRgn returns.
constexpr int ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;

// A DC for a live window or, for null, the whole screen; null for any other handle.
HDC GetDC(HWND window);
// Releases a DC from GetDC; 1 on success, 0 for a handle that is not such a DC.
int ReleaseDC(HWND window, HDC dc);
// A memory DC holding a default 1 x 1 bitmap; the reference DC may be null. Null on failure.
HDC CreateCompatibleDC(HDC reference);
// Deletes a memory DC (never the bitmap selected into it); FALSE for any other handle.
BOOL DeleteDC(HDC dc);

// A 24-bit or 16-bit DIB section (negative height: top-down rows) and its pixel memory in *bits;
// null (and *bits null) for any other format or size.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);
// Copies the BITMAP record of a bitmap into out (size bytes at most); the bytes copied, 0 on failure.
int GetObjectW(HGDIOBJ object, int size, void* out);
// Selects a pen, brush, bitmap or font into a DC and returns the one it displaced; null on failure.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// Deletes a pen, brush, bitmap or region; a DC that has it selected falls back to its own default.
// FALSE for stale handles and for the DC's default objects.
BOOL DeleteObject(HGDIOBJ object);

// A solid pen (PS_SOLID only; width 0 and 1 draw one pixel wide); null on failure.
HPEN CreatePen(int style, int width, COLORREF colour);
// A solid brush; null on failure.
HBRUSH CreateSolidBrush(COLORREF colour);
// A rectangular region, right and bottom edges excluded; null on failure.
HRGN CreateRectRgn(int left, int top, int right, int bottom);
// Clips the DC to a copy of the region, or to nothing for null; the region kind, ERROR on failure.
int SelectClipRgn(HDC dc, HRGN region);

// Lines through the points with the pen, each leaving out its end pixel; FALSE on failure.
BOOL Polyline(HDC dc, const POINT* points, int count);
// Fills the rectangle (right and bottom excluded) with the brush; 0 on failure.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
// The ellipse inside the box (right and bottom excluded), filled with the brush and outlined with
// the pen; FALSE on failure.
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
// The closed polygon, filled with the brush (right and bottom edges excluded) and outlined with
// the pen; FALSE on failure.
BOOL Polygon(HDC dc, const POINT* points, int count);

// Sets TRANSPARENT or OPAQUE and returns the previous mode; 0 on failure.
int SetBkMode(HDC dc, int mode);
// The DC's background mode; 0 on failure.
int GetBkMode(HDC dc);
// Sets the background colour and returns the previous one; CLR_INVALID on failure.
COLORREF SetBkColor(HDC dc, COLORREF colour);
// The DC's background colour; CLR_INVALID on failure.
COLORREF GetBkColor(HDC dc);
// Sets the text colour and returns the previous one; CLR_INVALID on failure.
COLORREF SetTextColor(HDC dc, COLORREF colour);
// The DC's text colour; CLR_INVALID on failure.
COLORREF GetTextColor(HDC dc);
// Draws the text with its top-left corner at (x, y) in the system font; the cell is filled with
// the background colour in the opaque mode. Options, rectangle and spacing are not used. FALSE on failure.
BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count,
                 const int* spacing);

// Copies a block from the source DC (SRCCOPY only); FALSE on failure.
BOOL BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop);
// Copies the source block scaled to the destination block, nearest neighbour (SRCCOPY only);
// FALSE on failure or for negative sizes.
BOOL StretchBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, DWORD rop);

// Typed forms: a handle of each kind passes where a GDI object goes, and selecting one gives back
// the displaced object of the same kind.
inline HGDIOBJ ToObject(HPEN pen) { return reinterpret_cast<HGDIOBJ>(pen); }
inline HGDIOBJ ToObject(HBRUSH brush) { return reinterpret_cast<HGDIOBJ>(brush); }
inline HGDIOBJ ToObject(HBITMAP bitmap) { return reinterpret_cast<HGDIOBJ>(bitmap); }
inline HGDIOBJ ToObject(HRGN region) { return reinterpret_cast<HGDIOBJ>(region); }
inline HGDIOBJ ToObject(HFONT font) { return reinterpret_cast<HGDIOBJ>(font); }
inline HPEN SelectObject(HDC dc, HPEN pen) { return reinterpret_cast<HPEN>(SelectObject(dc, ToObject(pen))); }
inline HBRUSH SelectObject(HDC dc, HBRUSH brush) {
    return reinterpret_cast<HBRUSH>(SelectObject(dc, ToObject(brush)));
}
inline HBITMAP SelectObject(HDC dc, HBITMAP bitmap) {
    return reinterpret_cast<HBITMAP>(SelectObject(dc, ToObject(bitmap)));
}
inline HFONT SelectObject(HDC dc, HFONT font) { return reinterpret_cast<HFONT>(SelectObject(dc, ToObject(font))); }
template <typename Handle>
BOOL DeleteObject(Handle object) { return DeleteObject(ToObject(object)); }
template <typename Handle>
int GetObjectW(Handle object, int size, void* out) { return GetObjectW(ToObject(object), size, out); }

}  // namespace zubo
