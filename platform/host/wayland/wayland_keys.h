#pragma once
// Host keys, as XKB key symbols, as device keys: the same map as the SDL window's.
#include <xkbcommon/xkbcommon.h>

namespace zubo::host {

// The device's virtual key for a key symbol (arrows 37-40, F1-F6 and 1-6 as 193-198, Enter and
// space as 13); 0 for a key the device does not have.
int DeviceKeyForSymbol(xkb_keysym_t symbol);
// Whether the key closes the window: Esc, or Ctrl+Q.
bool SymbolClosesWindow(xkb_keysym_t symbol, bool control);

}  // namespace zubo::host
