#include "platform/host/sdl/sdl_window.h"

#include <algorithm>

#include "platform/host/sdl/sdl_pixels.h"

namespace zubo::host {

std::unique_ptr<SdlWindow> SdlWindow::Open(int scale, bool fullscreen, device::PixelFormat format) {
    scale = std::max(1, scale);
    const Uint32 flags = fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    SDL_Window* const window = SDL_CreateWindow("Zubo Clock", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                                device::kScreenWidth * scale, device::kScreenHeight * scale, flags);
    if (!window) return nullptr;
    // No vertical sync: presenting must never wait for the monitor, or polling would stall.
    SDL_Renderer* const renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) {
        SDL_DestroyWindow(window);
        return nullptr;
    }
    SDL_Texture* const texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                                   device::kScreenWidth, device::kScreenHeight);
    if (!texture) {
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    std::unique_ptr<SdlWindow> result(new SdlWindow(window, renderer, texture, format));
    result->UpdatePlacement();
    result->Repaint();
    return result;
}

SdlWindow::SdlWindow(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture, device::PixelFormat format)
    : window_(window), renderer_(renderer), texture_(texture), format_(format), widened_(device::kScreenPixels, 0) {
    SDL_UpdateTexture(texture_.get(), nullptr, widened_.data(), device::kScreenWidth * 4);
}

void SdlWindow::Present(const std::uint16_t* screen) {
    // Widened here rather than by the renderer, so that every renderer shows the same exact colours.
    WidenScreen(screen, format_, widened_.data());
    SDL_UpdateTexture(texture_.get(), nullptr, widened_.data(), device::kScreenWidth * 4);
    Repaint();
}

void SdlWindow::Repaint() {
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
    const SDL_Rect target{placement_.left, placement_.top, device::kScreenWidth * placement_.scale,
                          device::kScreenHeight * placement_.scale};
    SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &target);
    SDL_RenderPresent(renderer_.get());
}

void SdlWindow::UpdatePlacement() {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    placement_ = FitScreen(width, height);
}

void SdlWindow::Raise() {
    if (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window_.get());
    SDL_RaiseWindow(window_.get());
}

}  // namespace zubo::host
