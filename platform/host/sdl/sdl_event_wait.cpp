#include "platform/host/sdl/sdl_event_wait.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <algorithm>

#include "platform/core/host_wake.h"

namespace zubo::host {

namespace {

// Other drivers give no descriptor to watch beside the wake pipe: SDL waits in slices this short,
// so that a stop signal still ends the clock at once.
constexpr int kWakeCheckMs = 20;

bool HasSdlEvents() { return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE; }

bool WaitWithSdl(int timeoutMs) {
    if (timeoutMs <= 0) return true;
    for (int left = timeoutMs; left > 0; left -= kWakeCheckMs) {
        if (SDL_WaitEventTimeout(nullptr, std::min(left, kWakeCheckMs)) == 1) return true;
        if (device::WaitForHostInput(-1, 0).woken) return false;
    }
    return false;
}

}  // namespace

SdlEventWait::SdlEventWait(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        x11Display_ = info.info.x11.display;
    }
}

bool SdlEventWait::Wait(int timeoutMs) {
    if (!x11Display_) return WaitWithSdl(timeoutMs);
    ::Display* const display = static_cast<::Display*>(x11Display_);
    // Events that Xlib or SDL already hold would not wake the poll below.
    if (HasSdlEvents() || XEventsQueued(display, QueuedAlready) > 0) return true;
    const device::HostWaitResult waited = device::WaitForHostInput(ConnectionNumber(display), std::max(0, timeoutMs));
    return waited.events != 0 || HasSdlEvents();
}

void SdlEventWait::Flush() {
    if (x11Display_) XFlush(static_cast<::Display*>(x11Display_));
}

}  // namespace zubo::host
