#pragma once
// What a widget needs of X11 that SDL does not offer: the window's shape, and the window manager
// states that keep it on every workspace, above or below other windows.
#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/core/device.h"
#include "platform/host/window/widget_shape.h"

namespace zubo::host {

class X11Widget {
public:
    // The X side of the window; null when SDL does not run on X11.
    [[nodiscard]] static std::unique_ptr<X11Widget> Of(SDL_Window* window);

    // Whether the X server can shape windows (its Shape extension).
    bool CanShape() const { return canShape_; }

    // Sets _MOTIF_WM_HINTS (no decorations), _NET_WM_STATE (ABOVE or BELOW, STICKY, SKIP_TASKBAR,
    // SKIP_PAGER) and _NET_WM_DESKTOP (all of them), which a window manager reads when the window is
    // first shown.
    void SetHints(device::WindowLayer layer);
    // Shows only the rectangles of the window, or the whole window when whole; nothing changes when
    // the server cannot shape windows.
    void SetShape(const std::vector<WindowRect>& rectangles, bool whole);

    // Where the pointer is on the screen, asked of the X server (SDL's answer may be one move behind).
    SDL_Point Pointer() const;

private:
    X11Widget(void* display, unsigned long window, bool canShape)
        : display_(display), window_(window), canShape_(canShape) {}

    void* display_;         // the X connection, SDL's own
    unsigned long window_;  // the X window
    bool canShape_;
};

}  // namespace zubo::host
