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
#include "platform/core/loaded_background.h"
#include "platform/host/sdl/sdl_widget_place.h"
#include "platform/host/sdl/sdl_widget_x11.h"

namespace zubo::host {

class SdlWidget {
public:
    // The flags a widget window is created with (hidden, so that it is dressed before it shows).
    static Uint32 WindowFlags(device::WindowLayer layer);
    // The place a widget window of the size opens at: the one saved for the device, when it lies on
    // a screen, else the middle of the first screen.
    static SDL_Point StartPlace(int width, int height);

    // Dresses the created window as a widget and shows it.
    [[nodiscard]] static std::unique_ptr<SdlWidget> Dress(SDL_Window* window, device::WindowLayer layer,
                                                          const ScreenPlacement& placement);
    SdlWidget(const SdlWidget&) = delete;
    SdlWidget& operator=(const SdlWidget&) = delete;
    ~SdlWidget();

    // Gives the window the shape of the face on the screen, when that face changed.
    void FollowScreen(const std::uint16_t* screen, const ScreenPlacement& placement);
    // Moves the window while the right button drags it, and saves its place when the button is
    // let go. True for the events that belong to the drag alone (the button's press and release).
    bool HandleDrag(const SDL_Event& event);

private:
    SdlWidget(SDL_Window* window, std::unique_ptr<X11Widget> x11);

    void ApplyShape(const WidgetShape& shape, const ScreenPlacement& placement);
    const WidgetShape& ShapeOf(const device::LoadedBackground& background);
    void FollowPointer();
    void SaveMovedPlace() const;
    SDL_Point Pointer() const;

    SDL_Window* window_;
    std::unique_ptr<X11Widget> x11_;  // null off X11, where the widget stays rectangular
    WidgetShape dial_;
    WidgetShape backgroundShape_;         // the shape of the loaded background numbered backgroundSerial_
    std::uint64_t backgroundSerial_ = 0;
    std::uint64_t shownSerial_ = 0;  // the background whose shape the window has; 0 for the dial
    struct Drag {
        SDL_Point grip;  // the window point that the button went down on
        SDL_Point from;  // where the window was then
    };
    std::optional<Drag> drag_;
    std::optional<std::filesystem::path> placeFile_;
};

}  // namespace zubo::host
