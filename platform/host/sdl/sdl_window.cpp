#include "platform/host/sdl/sdl_window.h"

#include <algorithm>

#include "platform/core/backlight.h"
#include "platform/host/window/changed_area.h"
#include "platform/host/window/screen_widening.h"
#include "platform/host/sdl/sdl_widget_alpha.h"

namespace zubo::host {

namespace {

bool IsHostPicture(const SDL_Surface& surface) { return surface.format->format == SDL_PIXELFORMAT_RGB888; }

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(int scale, bool fullscreen, device::PixelFormat format,
                                           std::optional<WidgetStyle> widget) {
    scale = std::max(1, scale);
    const int width = device::kScreenWidth * scale;
    const int height = device::kScreenHeight * scale;
    Uint32 flags = fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    SDL_Point place{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED)};
    if (widget) {
        flags |= SdlWidget::WindowFlags(widget->layer);
        place = SdlWidget::StartPlace(width, height);
    }
    SDL_Window* const window = SDL_CreateWindow("Zubo Clock", place.x, place.y, width, height, flags);
    if (!window) return nullptr;
    std::unique_ptr<SdlWindow> result(new SdlWindow(window, format));
    if (!result->AttachSurface()) return nullptr;
    if (widget) {
        result->widget_ = SdlWidget::Dress(window, *widget, result->placement_);
        // Drawn again in the widget's shape, where the alpha shows it.
        result->DrawAll();
    }
    result->Repaint();
    return result;
}

SdlWindow::SdlWindow(SDL_Window* window, device::PixelFormat format)
    : window_(window), format_(format), shown_(device::kScreenPixels, 0), widened_(device::kScreenPixels, 0) {}

void SdlWindow::Present(const std::uint16_t* screen) {
    DeviceArea changed = ChangedArea(shown_.data(), screen);
    // A new backlight level changes every pixel shown, whatever changed in the screen memory.
    const int backlight = device::BacklightPercent();
    if (backlight != shownBacklight_) changed = {0, 0, device::kScreenWidth, device::kScreenHeight};
    shownBacklight_ = backlight;
    const std::ptrdiff_t first = changed.top * device::kScreenWidth;
    const std::ptrdiff_t last = changed.bottom * device::kScreenWidth;
    std::copy(screen + first, screen + last, shown_.begin() + first);
    WidenArea(screen, format_, changed, widened_.data(), backlight);
    if (!AttachSurface()) return;
    // Every present may show another face, even one whose pixels did not change (a new skin all black).
    if (widget_ && widget_->FollowScreen(screen, placement_) && widget_->Composited()) {
        // A new shape is new alpha all over the window.
        DrawAll();
        wholeUpdatePending_ = true;
    }
    if (wholeUpdatePending_) {
        Repaint();
    } else if (changed.left < changed.right) {
        Update(DrawArea(changed));
    }
}

void SdlWindow::Repaint() {
    if (!AttachSurface()) return;
    Update({0, 0, surface_->w, surface_->h});
    wholeUpdatePending_ = false;
}

void SdlWindow::UpdatePlacement() {
    surface_ = nullptr;
    AttachSurface();
}

void SdlWindow::MoveTo(int x, int y) {
    if (widget_) {
        widget_->MoveTo(x, y);
    } else {
        SDL_SetWindowPosition(window_.get(), x, y);
    }
}

void SdlWindow::Raise() {
    if (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window_.get());
    SDL_RaiseWindow(window_.get());
}

// Fetches the window's surface; a new one (the window was resized) gets a new placement and the
// whole picture. False when SDL has no surface for the window.
bool SdlWindow::AttachSurface() {
    SDL_Surface* const surface = SDL_GetWindowSurface(window_.get());
    if (!surface) {
        surface_ = nullptr;
        return false;
    }
    if (surface == surface_ && surface->pixels == surfacePixels_) return true;
    surface_ = surface;
    surfacePixels_ = surface->pixels;
    if (!x11_ || !x11_->Fits(*surface)) x11_ = X11Present::For(window_.get(), *surface);
    placement_ = FitScreen(surface->w, surface->h);
    if (IsHostPicture(*surface)) {
        staging_.clear();
        staging_.shrink_to_fit();
    } else {
        staging_.resize(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h));
    }
    DrawAll();
    wholeUpdatePending_ = true;
    return true;
}

// Black bars around the screen, whatever the surface's pixel format, and the screen inside them.
void SdlWindow::DrawAll() {
    SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
    DrawArea({0, 0, device::kScreenWidth, device::kScreenHeight});
}

// Draws the area into the surface (through the staging picture where its format differs).
WindowRect SdlWindow::DrawArea(const DeviceArea& area) {
    if (staging_.empty()) {
        const HostPicture picture{static_cast<std::uint32_t*>(surface_->pixels), surface_->w, surface_->h,
                                  surface_->pitch / 4};
        return DrawScaled(widened_.data(), placement_, area, picture);
    }
    const WindowRect drawn = DrawScaled(widened_.data(), placement_, area, {staging_.data(), surface_->w, surface_->h, surface_->w});
    if (drawn.width > 0) {
        const std::uint32_t* const from = staging_.data() + static_cast<std::ptrdiff_t>(drawn.y) * surface_->w + drawn.x;
        auto* const to = static_cast<Uint8*>(surface_->pixels) + static_cast<std::ptrdiff_t>(drawn.y) * surface_->pitch +
                         drawn.x * surface_->format->BytesPerPixel;
        SDL_ConvertPixels(drawn.width, drawn.height, SDL_PIXELFORMAT_RGB888, from, surface_->w * 4, surface_->format->format, to,
                          surface_->pitch);
        if (widget_ && widget_->Composited() && surface_->format->Amask != 0) ApplyWidgetAlpha(drawn);
    }
    return drawn;
}

// Gives the pixels the widget's alpha: none where its shape leaves them out, and along the built-in
// face's dial the part the circle covers (premultiplied, as compositors want it); the conversion
// made every pixel opaque.
void SdlWindow::ApplyWidgetAlpha(const WindowRect& drawn) {
    if (surface_->format->BytesPerPixel != 4 || surface_->format->Amask != 0xFF000000u) return;
    const WidgetShape& shape = widget_->Shape();
    const bool dial = widget_->ShowsDial();
    for (int y = drawn.y; y < drawn.y + drawn.height; ++y) {
        auto* const row = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(surface_->pixels) +
                                                           static_cast<std::ptrdiff_t>(y) * surface_->pitch);
        for (int x = drawn.x; x < drawn.x + drawn.width; ++x) {
            if (dial) {
                const int alpha = DialCoverage(placement_, x, y);
                if (alpha < 255) row[x] = WithAlpha(row[x], alpha);
                continue;
            }
            DevicePoint point{};
            if (!WindowToDevice(placement_, x, y, point) ||
                !shape[static_cast<std::size_t>(point.y * device::kScreenWidth + point.x)]) {
                row[x] = 0;
            }
        }
    }
}

void SdlWindow::Update(const WindowRect& area) {
    if (area.width <= 0 || area.height <= 0) return;
    if (x11_) {
        x11_->Put(*surface_, area);
        return;
    }
    const SDL_Rect rect{area.x, area.y, area.width, area.height};
    SDL_UpdateWindowSurfaceRects(window_.get(), &rect, 1);
}

}  // namespace zubo::host
