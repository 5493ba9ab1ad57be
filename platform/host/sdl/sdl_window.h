#pragma once
// The host window that shows the device's screen, with its renderer and texture.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/device.h"
#include "platform/host/sdl/sdl_layout.h"

namespace zubo::host {

class SdlWindow {
public:
    // A window of the screen's size times scale, or filling the host screen; null when it cannot open.
    [[nodiscard]] static std::unique_ptr<SdlWindow> Open(int scale, bool fullscreen, device::PixelFormat format);

    // Uploads the screen memory and shows it.
    void Present(const std::uint16_t* screen);
    // Shows the last uploaded picture again (after the window was uncovered or resized).
    void Repaint();
    // Follows a change of the window's size.
    void UpdatePlacement();
    void Raise();

    SDL_Window* Handle() const { return window_.get(); }
    const ScreenPlacement& Placement() const { return placement_; }

private:
    struct WindowDeleter {
        void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    };
    struct RendererDeleter {
        void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    };
    struct TextureDeleter {
        void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    };

    SdlWindow(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture, device::PixelFormat format);

    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
    std::unique_ptr<SDL_Texture, TextureDeleter> texture_;
    device::PixelFormat format_;
    std::vector<std::uint32_t> widened_;
    ScreenPlacement placement_{1, 0, 0};
};

}  // namespace zubo::host
