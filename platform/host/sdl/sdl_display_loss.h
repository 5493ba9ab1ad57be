#pragma once
// The X server going away. Xlib's own handlers end the process from inside the call that found the
// connection broken, and the exit handlers then wait on the dead connection for ever. Ours only note
// the loss and return: Xlib marks the connection broken, so that later calls on it return at once,
// and the backend uses it no more, so the program can end the regular way.
#include <SDL.h>

namespace zubo::host {

// Watches the X connection under SDL's window; nothing for other video drivers.
void WatchX11Connection(SDL_Window* window);
// Whether the X server went away; from then on nothing may call SDL's video or Xlib.
bool X11ConnectionLost();

}  // namespace zubo::host
