#pragma once
// What SDL leaves wrong on an X11 main window: a WM_NAME of the type "UTF-8" under locales that Xlib
// does not know (C.UTF-8), which window lists and older window managers cannot read; no icon unless
// a desktop file names one; and WM_TRANSIENT_FOR, which taskbars read as a dialog's.
#include <SDL.h>

namespace zubo::host {

// Sets WM_NAME as STRING (UTF8_STRING where the title is not ASCII), _NET_WM_NAME as UTF8_STRING,
// _NET_WM_ICON from the program's icon, _NET_WM_WINDOW_OPACITY below 100 percent, and removes
// WM_TRANSIENT_FOR; nothing for other drivers.
void SetX11WindowProperties(SDL_Window* window, int opacityPercent = 100);

}  // namespace zubo::host
