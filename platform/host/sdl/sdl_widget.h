#pragma once
// The window as a desktop widget: borderless, in the shape of the face it shows, on every
// workspace, out of the taskbar and pager, moved with the right mouse button to a place that the
// next run of the same device opens at.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/core/device.h"
#include "platform/host/sdl/sdl_widget_x11.h"
#include "platform/host/window/widget_place.h"
#include "platform/host/window/widget_shape_follower.h"

namespace zubo::host {

// How a widget window looks and takes the pointer.
struct WidgetStyle {
    device::WindowLayer layer = device::WindowLayer::Normal;
    bool clickThrough = false;  // the pointer and the wheel reach what lies below
    bool composited = false;    // the window has an alpha channel that a compositor blends
};

class SdlWidget {
public:
    // The flags a widget window is created with (hidden, so that it is dressed before it shows).
    static Uint32 WindowFlags(device::WindowLayer layer);
    // The place a widget window of the size opens at: the one saved for the device, when it lies on
    // a screen, else the middle of the first screen.
    static SDL_Point StartPlace(int width, int height);

    // Dresses the created window as a widget and shows it; starts keeping the pictures that the
    // program lets go of, to find the shape of the one on the screen.
    [[nodiscard]] static std::unique_ptr<SdlWidget> Dress(SDL_Window* window, const WidgetStyle& style,
                                                          const ScreenPlacement& placement);
    SdlWidget(const SdlWidget&) = delete;
    SdlWidget& operator=(const SdlWidget&) = delete;
    // Keeps the place that the window manager or a request moved the window to.
    ~SdlWidget();

    // Gives the window the shape of the face on the screen, when that face changed; true when it did.
    bool FollowScreen(const std::uint16_t* screen, const ScreenPlacement& placement);
    // Follows the end of the compositor (the X Shape takes over from the alpha); true when the
    // window must be drawn anew.
    bool HandleSystemEvent(const SDL_SysWMmsg& message, const ScreenPlacement& placement);
    // Moves the window's top-left corner to the place and keeps it there for the next run.
    void MoveTo(int x, int y);
    // Whether the window's alpha shows the shape (a compositor blends it) rather than the X Shape.
    bool Composited() const { return composited_; }
    // Which device pixels the window shows now, and whether that is the built-in face's dial.
    const WidgetShape& Shape() const { return *shape_; }
    bool ShowsDial() const { return shape_ == &shapes_.Dial(); }
    // Moves the window while the right button drags it, and saves its place when the button is
    // let go. True for the events that belong to the drag alone (the button's press and release).
    bool HandleDrag(const SDL_Event& event);

private:
    SdlWidget(SDL_Window* window, std::unique_ptr<X11Widget> x11, bool composited);

    void ApplyShape(const WidgetShape& shape, const ScreenPlacement& placement);
    void FollowPointer();
    // Keeps the window's place (SDL's, or the one given) when it is not the one kept last.
    void SaveMovedPlace(std::optional<SDL_Point> at = std::nullopt);
    SDL_Point Pointer() const;

    SDL_Window* window_;
    std::unique_ptr<X11Widget> x11_;  // null off X11, where the widget stays rectangular
    WidgetShapeFollower shapes_;
    const WidgetShape* shape_;  // the shape the window has: the dial or a background's
    bool composited_;
    struct Drag {
        SDL_Point grip;  // the window point that the button went down on
    };
    std::optional<Drag> drag_;
    SDL_Point kept_{0, 0};  // where the window was when it opened or its place was last kept
    std::optional<std::filesystem::path> placeFile_;
};

}  // namespace zubo::host
