#pragma once
// The device's system services: waiting, system settings and metrics, and message boxes.
#include "platform/api/sound.h"
#include "platform/api/types.h"

namespace zubo {

// SystemParametersInfoW actions and update flags.
constexpr UINT SPI_SETDESKWALLPAPER = 20;
constexpr UINT SPIF_UPDATEINIFILE = 0x0001;
constexpr UINT SPIF_SENDCHANGE = 0x0002;

// GetSystemMetrics indices.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;

// MessageBoxW answers (its styles, MB_OK and the icons, are in sound.h).
constexpr int IDOK = 1;

// Blocks the program for that many milliseconds of device time.
void Sleep(DWORD milliseconds);
// SPI_SETDESKWALLPAPER with a wide device path: makes that BMP the wallpaper. FALSE for any other
// action, or when the path is not a readable BMP file on the device.
BOOL SystemParametersInfoW(UINT action, UINT parameter, void* value, UINT updateFlags);
// The screen's width (SM_CXSCREEN) or height (SM_CYSCREEN) in pixels; 0 for any other index.
int GetSystemMetrics(int index);
// Shows a modal message box with the text and caption and returns the button pressed (IDOK).
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

}  // namespace zubo
