#include "platform/host/sdl/sdl_window_properties.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/host/program_icon.h"

namespace zubo::host {

namespace {

// The sizes that taskbars, switchers and title bars pick from.
constexpr int kIconSizes[] = {16, 32, 48, 64};

bool IsAscii(const char* text) {
    return std::all_of(text, text + std::strlen(text), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

void SetText(::Display* display, ::Window window, Atom property, Atom type, const char* text) {
    XChangeProperty(display, window, property, type, 8, PropModeReplace, reinterpret_cast<const unsigned char*>(text),
                    static_cast<int>(std::strlen(text)));
}

void SetTitle(::Display* display, ::Window window, const char* title) {
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    // ASCII is Latin-1, the text of a STRING, as every reader of WM_NAME understands it.
    const Atom legacy = IsAscii(title) ? XA_STRING : utf8;
    SetText(display, window, XA_WM_NAME, legacy, title);
    SetText(display, window, XInternAtom(display, "_NET_WM_NAME", False), utf8, title);
}

// _NET_WM_ICON: for each size its width, its height and its pixels as 0xAARRGGBB, each in a long,
// as Xlib passes 32-bit properties.
std::vector<unsigned long> IconProperty() {
    std::vector<unsigned long> property;
    for (const int size : kIconSizes) {
        const std::vector<std::uint8_t> rgba = DrawProgramIcon(size);
        if (rgba.size() != static_cast<std::size_t>(size) * size * 4) continue;
        property.push_back(static_cast<unsigned long>(size));
        property.push_back(static_cast<unsigned long>(size));
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            const unsigned long red = rgba[i], green = rgba[i + 1], blue = rgba[i + 2], alpha = rgba[i + 3];
            property.push_back(alpha << 24 | red << 16 | green << 8 | blue);
        }
    }
    return property;
}

void SetIcon(::Display* display, ::Window window) {
    const std::vector<unsigned long> icon = IconProperty();
    if (icon.empty()) return;
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(icon.data()), static_cast<int>(icon.size()));
}

}  // namespace

void SetX11WindowProperties(SDL_Window* window, int opacityPercent) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
    ::Display* const display = info.info.x11.display;
    const ::Window x11Window = info.info.x11.window;
    SetTitle(display, x11Window, SDL_GetWindowTitle(window));
    SetIcon(display, x11Window);
    XDeleteProperty(display, x11Window, XA_WM_TRANSIENT_FOR);
    // Compositors read the opacity as a fraction of 0xFFFFFFFF; a fully opaque window needs none.
    if (opacityPercent < 100) {
        const unsigned long opacity = static_cast<unsigned long>(0xFFFFFFFFull * static_cast<unsigned>(opacityPercent) / 100);
        XChangeProperty(display, x11Window, XInternAtom(display, "_NET_WM_WINDOW_OPACITY", False), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&opacity), 1);
    }
    XFlush(display);
}

}  // namespace zubo::host
