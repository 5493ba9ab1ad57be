#include "platform/host/sdl/sdl_event_wait.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

namespace zubo::host {

namespace {

bool HasSdlEvents() { return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE; }

}  // namespace

SdlEventWait::SdlEventWait(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        x11Display_ = info.info.x11.display;
    }
}

bool SdlEventWait::Wait(int timeoutMs) {
    if (!x11Display_) return timeoutMs <= 0 || SDL_WaitEventTimeout(nullptr, timeoutMs) == 1;
    ::Display* const display = static_cast<::Display*>(x11Display_);
    // Events that Xlib or SDL already hold would not wake the poll below.
    if (HasSdlEvents() || XEventsQueued(display, QueuedAlready) > 0) return true;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    return poll(&connection, 1, timeoutMs > 0 ? timeoutMs : 0) > 0 || HasSdlEvents();
}

void SdlEventWait::Flush() {
    if (x11Display_) XFlush(static_cast<::Display*>(x11Display_));
}

}  // namespace zubo::host
