#pragma once
// Puts part of the window's surface on the X window as one XPutImage, sent without waiting for the
// server. SDL's own update waits for the server's answer after every present (XSync), which for a
// ticking clock is a second wakeup each second; the request carries a copy of the pixels, so the
// surface may change again at once.
#include <SDL.h>

#include <memory>

#include "platform/host/window/screen_layout.h"

namespace zubo::host {

class X11Present {
public:
    // The window's presenter; null where SDL does not run on X11, or the surface's pixels are not
    // laid out as the window's own (32 bits a pixel, the visual's colour masks), where SDL's update
    // serves instead.
    [[nodiscard]] static std::unique_ptr<X11Present> For(SDL_Window* window, const SDL_Surface& surface);
    X11Present(const X11Present&) = delete;
    X11Present& operator=(const X11Present&) = delete;
    ~X11Present();

    // Whether the surface still has the layout this presenter was made for.
    bool Fits(const SDL_Surface& surface) const;
    // Sends the area of the surface to the same place in the window.
    void Put(const SDL_Surface& surface, const WindowRect& area);

private:
    X11Present(void* display, unsigned long window, void* visual, int depth, void* context, Uint32 format)
        : display_(display), window_(window), visual_(visual), depth_(depth), context_(context), format_(format) {}

    void* display_;         // the X connection, SDL's own
    unsigned long window_;  // the X window
    void* visual_;          // the window's visual
    int depth_;
    void* context_;  // the graphics context of the window, ours
    Uint32 format_;  // the surface's pixel format that matches the visual
};

}  // namespace zubo::host
