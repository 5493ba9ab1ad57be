/*
 * Answers, from X11 property notifications, whether a window is now fullscreen.
 * WatchFullscreenRequests has to run first, because SDL leaves system events disabled by default;
 * the message of such an event then goes to FullscreenStateIn, which filters it and reads the
 * state back from the X server. No state is kept here between calls.
 */
#include "platform/host/sdl/sdl_fullscreen_request.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <memory>

namespace zubo::host {

namespace {

struct XFreer {
    void operator()(unsigned char* data) const { XFree(data); }
};

bool X11WindowOf(SDL_Window* window, ::Display*& display, ::Window& x11Window) {
    SDL_SysWMinfo info;
    // SDL checks this version before it fills the struct, so it must be set before the call.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
    x11Window = info.info.x11.window;
    return true;
}

}  // namespace

void WatchFullscreenRequests(SDL_Window* window) {
    ::Display* display = nullptr;
    ::Window x11Window = 0;
    if (X11WindowOf(window, display, x11Window)) SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

std::optional<bool> FullscreenStateIn(const SDL_SysWMmsg& message, SDL_Window* window) {
    if (message.subsystem != SDL_SYSWM_X11) return std::nullopt;
    const XEvent& event = message.msg.x11.event;
    ::Display* display = nullptr;
    ::Window x11Window = 0;
    if (event.type != PropertyNotify || !X11WindowOf(window, display, x11Window) || event.xproperty.window != x11Window) {
        return std::nullopt;
    }
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    if (event.xproperty.atom != state) return std::nullopt;
    const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // The event names the changed property but not its value, so the value is fetched; the length
    // of 64 counts 32-bit units, here one per atom.
    if (XGetWindowProperty(display, x11Window, state, 0, 64, False, XA_ATOM, &type, &format, &count, &after, &data) !=
        Success) {
        return std::nullopt;
    }
    const std::unique_ptr<unsigned char, XFreer> held(data);
    // A property that was deleted comes back with type None: that is a change to not fullscreen,
    // hence false rather than empty.
    if (type != XA_ATOM || format != 32 || !data) return false;
    // Xlib returns format 32 items as C longs, the size of Atom, even where a long has 64 bits.
    const auto* const atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count; ++i) {
        if (atoms[i] == fullscreen) return true;
    }
    return false;
}

}  // namespace zubo::host
