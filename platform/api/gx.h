#pragma once
// The game display library: direct access to the screen's frame buffer and the hardware keys.
#include "platform/api/types.h"

namespace zubo {

struct GXDisplayProperties {
    DWORD cxWidth;
    DWORD cyHeight;
    LONG cbxPitch;
    LONG cbyPitch;
    LONG cBPP;
    DWORD ffFormat;
};
static_assert(sizeof(GXDisplayProperties) == 24);

constexpr DWORD kfLandscape = 0x8;
constexpr DWORD kfPalette = 0x10;
constexpr DWORD kfDirect = 0x20;
constexpr DWORD kfDirect555 = 0x40;
constexpr DWORD kfDirect565 = 0x80;
constexpr DWORD kfDirect888 = 0x100;
constexpr DWORD kfDirectInverted = 0x400;

constexpr DWORD GX_FULLSCREEN = 0x01;

// Opens the display on a window; 1 on success, 0 when it is already open.
int GXOpenDisplay(HWND window, DWORD flags);
// Closes the display; 1 on success, 0 when it was not open.
int GXCloseDisplay();
// The screen memory, valid until the display closes; null when the display is not open.
void* GXBeginDraw();
// Ends drawing; 1 on success.
int GXEndDraw();
// The screen's size, pitches, depth and pixel layout.
GXDisplayProperties GXGetDisplayProperties();
// Routes the hardware keys to the program; 1 on success.
int GXOpenInput();
// Gives the hardware keys back; 1 on success.
int GXCloseInput();
// Gives the screen up while the program is not in front; 1 on success.
int GXSuspend();
// Takes the screen back; 1 on success.
int GXResume();

}  // namespace zubo
