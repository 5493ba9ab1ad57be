/*
 * Forwards each helper to one or two system or C library calls and keeps no state of its own.
 */
#include "framework/support/platform_helpers.h"

#include <cstdlib>

#include "platform/api/keys.h"
#include "platform/api/sound.h"
#include "platform/api/system.h"
#include "platform/api/window.h"

namespace zubo {

// Random31 draws from the same rand(), so this seed decides its values too.
void SeedRandom() { srand(GetTickCount()); }

bool DefaultBeep() { return MessageBeep(0xFFFFFFFF) != FALSE; }

void Delay(std::uint32_t milliseconds) { Sleep(milliseconds); }

// Any set bit of the 16-bit state counts.
bool IsKeyDown(std::int32_t virtualKey) { return static_cast<std::uint16_t>(GetAsyncKeyState(virtualKey)) != 0; }

bool SetWallpaper(const wchar_t* path) {
    return SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, const_cast<wchar_t*>(path), 0) != FALSE;
}

void GetScreenSize(std::int32_t& width, std::int32_t& height) {
    width = GetSystemMetrics(SM_CXSCREEN);
    height = GetSystemMetrics(SM_CYSCREEN);
}

}  // namespace zubo
