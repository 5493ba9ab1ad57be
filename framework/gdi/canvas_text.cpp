#include <cstdlib>
#include <cwchar>

#include "framework/gdi/canvas.h"

namespace zubo {

void Canvas::DrawStringOnColor(int x, int y, const char* text, int backRed, int backGreen, int backBlue) {
    if (!valid) return;
    const COLORREF previous = SetBkColor(dc, RGB(backRed, backGreen, backBlue));
    DrawText(x, y, text);
    SetBkColor(dc, previous);
}

void Canvas::DrawString(int x, int y, const char* text) {
    if (!valid) return;
    const int previous = SetBkMode(dc, TRANSPARENT);
    DrawText(x, y, text);
    SetBkMode(dc, previous);
}

// Widens the text into the fixed buffer, cut at 255 characters so the terminator always fits,
// and draws it in the current colour; text that is not valid in the locale draws nothing.
void Canvas::DrawText(int x, int y, const char* text) {
    if (!text) return;
    wchar_t wide[256];
    const std::size_t converted = mbstowcs(wide, text, 255);
    if (converted == static_cast<std::size_t>(-1)) return;
    wide[converted < 255 ? converted : 255] = L'\0';
    SetTextColor(dc, RGB(red, green, blue));
    ExtTextOutW(dc, x, y, 0, nullptr, wide, static_cast<UINT>(wcslen(wide)), nullptr);
}

}  // namespace zubo
