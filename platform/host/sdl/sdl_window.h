#pragma once
// The host window that shows the device's screen, drawn into the window's own surface: no GPU
// renderer runs, so a present costs a scaled copy of what changed and one image request.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/device.h"
#include "platform/host/window/screen_layout.h"
#include "platform/host/window/screen_scaling.h"
#include "platform/host/sdl/sdl_widget.h"
#include "platform/host/sdl/sdl_x11_present.h"

namespace zubo::host {

class SdlWindow {
public:
    // A window of the screen's size times scale, or filling the host screen, or a widget of the
    // screen's size times scale in the style given; null when it cannot open.
    [[nodiscard]] static std::unique_ptr<SdlWindow> Open(int scale, bool fullscreen, device::PixelFormat format,
                                                         std::optional<WidgetStyle> widget = std::nullopt);

    // Shows the screen memory, updating only the part of the window that changed.
    void Present(const std::uint16_t* screen);
    // Shows the last presented picture again (after the window was uncovered or resized).
    void Repaint();
    // Follows a change of the window's size: a new surface, a new placement, all of it drawn.
    void UpdatePlacement();
    void Raise();
    // Moves the window's top-left corner to the place on the host's screens (a widget keeps it).
    void MoveTo(int x, int y);

    SDL_Window* Handle() const { return window_.get(); }
    // The widget's side of the window; null for a plain window.
    SdlWidget* Widget() const { return widget_.get(); }
    const ScreenPlacement& Placement() const { return placement_; }

private:
    struct WindowDeleter {
        void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    };

    SdlWindow(SDL_Window* window, device::PixelFormat format);

    bool AttachSurface();
    void DrawAll();
    WindowRect DrawArea(const DeviceArea& area);
    void Update(const WindowRect& area);
    void ApplyWidgetAlpha(const WindowRect& drawn);

    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::unique_ptr<SdlWidget> widget_;  // gone before the window it dresses
    std::unique_ptr<X11Present> x11_;    // likewise; null where SDL's update serves
    device::PixelFormat format_;
    std::vector<std::uint16_t> shown_;    // the screen memory the window shows
    std::vector<std::uint32_t> widened_;  // the same, 0x00RRGGBB, under the backlight
    int shownBacklight_ = 100;            // the backlight's percent in widened_
    // The window's surface (owned by SDL, replaced on a resize) and the last one drawn into in full.
    SDL_Surface* surface_ = nullptr;
    void* surfacePixels_ = nullptr;
    bool wholeUpdatePending_ = false;  // the surface was drawn in full but not yet shown in full
    // Where the surface is not 0x00RRGGBB: the picture drawn here first, then converted into it.
    std::vector<std::uint32_t> staging_;
    ScreenPlacement placement_{1, 0, 0};
};

}  // namespace zubo::host
