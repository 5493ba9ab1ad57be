#pragma once
// A window manager's own fullscreen request (a key binding, wmctrl -b add,fullscreen): SDL sees
// the window's _NET_WM_STATE change but keeps the window's fixed size, so the window would sit
// small in a corner of the screen. The X events tell it, and SDL is then asked for fullscreen.
#include <SDL.h>

#include <optional>

namespace zubo::host {

// Lets SDL pass the X events through as SDL_SYSWMEVENT (only on X11).
void WatchFullscreenRequests(SDL_Window* window);

// Whether the window manager's _NET_WM_STATE of the window holds FULLSCREEN, when the event is a
// change of it; empty for every other event.
std::optional<bool> FullscreenStateIn(const SDL_SysWMmsg& message, SDL_Window* window);

}  // namespace zubo::host
