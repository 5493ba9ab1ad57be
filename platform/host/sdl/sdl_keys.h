#pragma once
// Host keys as device keys.
#include <SDL.h>

namespace zubo::host {

// The device's virtual key for a host key (arrows 37-40, F1-F6 and 1-6 as 193-198, Enter and
// space as 13); 0 for a key the device does not have.
int DeviceKeyFor(SDL_Keycode key);
// Whether the key closes the window: Esc, or Ctrl+Q.
bool ClosesWindow(SDL_Keycode key, Uint16 modifiers);

}  // namespace zubo::host
