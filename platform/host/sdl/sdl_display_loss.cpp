/*
 * Latches the loss of the X connection in one process-wide flag, set from Xlib's error handlers
 * and never cleared.
 */
#include "platform/host/sdl/sdl_display_loss.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>

namespace zubo::host {

namespace {

std::atomic<bool> g_lost{false};

// Returning keeps Xlib's default handler, which prints and exits, from running.
int NoteIoError(::Display*) {
    g_lost = true;
    return 0;
}

void NoteIoErrorExit(::Display*, void*) { g_lost = true; }

}  // namespace

void WatchX11Connection(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo checks this version, so it must be filled in first.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
    XSetIOErrorHandler(NoteIoError);
    // Set per display, unlike the handler above; Xlib's default would exit the process once
    // NoteIoError returns.
    XSetIOErrorExitHandler(info.info.x11.display, NoteIoErrorExit, nullptr);
}

bool X11ConnectionLost() { return g_lost; }

}  // namespace zubo::host
