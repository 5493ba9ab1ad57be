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
    // The X side of the window; null when SDL does not run on X11. A click-through window takes no
    // pointer input; a composited one shows its shape by its alpha, and takes input only within it.
    [[nodiscard]] static std::unique_ptr<X11Widget> Of(SDL_Window* window, bool clickThrough, bool composited);

    // Whether the X server can shape windows (its Shape extension).
    bool CanShape() const { return canShape_; }

    // Sets _MOTIF_WM_HINTS (no decorations), _NET_WM_STATE (ABOVE or BELOW, STICKY, SKIP_TASKBAR,
    // SKIP_PAGER), _NET_WM_DESKTOP (all of them) and, below other windows, _NET_WM_WINDOW_TYPE
    // DESKTOP (which showing the desktop leaves in place), which a window manager reads when the
    // window is first shown.
    void SetHints(device::WindowLayer layer);
    // Shows only the rectangles of the window, or the whole window when whole (a composited window
    // takes the pointer only there instead); nothing changes when the server cannot shape windows.
    void SetShape(const std::vector<WindowRect>& rectangles, bool whole);

    // A click-through window and the frames around it take no pointer input (once it is shown, in
    // the frames its window manager gave it); nothing for other windows.
    void LetPointerThrough();

    // True once for the event that tells the compositor went away (its selection window was
    // destroyed): from then on the X Shape shows the shape, as without a compositor.
    bool CompositorLeft(const SDL_SysWMmsg& message);

    // Where the window's top-left corner is on the screen, asked of the X server.
    SDL_Point Position() const;

    // Where the pointer is on the screen, asked of the X server (SDL's answer may be one move behind).
    SDL_Point Pointer() const;

private:
    void WatchCompositor();

    X11Widget(void* display, unsigned long window, bool canShape, bool clickThrough, bool composited)
        : display_(display), window_(window), canShape_(canShape), clickThrough_(clickThrough), composited_(composited) {}

    void* display_;         // the X connection, SDL's own
    unsigned long window_;  // the X window
    bool canShape_;
    bool clickThrough_;
    bool composited_;
    unsigned long compositor_ = 0;  // the compositor's selection window, watched for its end
};

}  // namespace zubo::host
