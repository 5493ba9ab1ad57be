#include "platform/host/sdl/sdl_widget.h"

#include <algorithm>

#include "platform/files/device_folder.h"
#include "platform/host/sdl/sdl_monitor_place.h"

namespace zubo::host {

namespace {

// The host's monitors by name: XRandR's where the X server has them, else SDL's displays.
std::vector<NamedScreen> Monitors() {
    if (const std::unique_ptr<X11Screens> x11 = X11Screens::Open()) {
        std::vector<NamedScreen> monitors = x11->Monitors();
        if (!monitors.empty()) return monitors;
    }
    std::vector<NamedScreen> monitors;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect bounds{};
        const char* const name = SDL_GetDisplayName(i);
        if (SDL_GetDisplayBounds(i, &bounds) == 0) monitors.push_back({name ? name : "", {bounds.x, bounds.y, bounds.w, bounds.h}});
    }
    return monitors;
}

std::vector<WindowRect> ScreenBounds(const std::vector<NamedScreen>& monitors) {
    std::vector<WindowRect> screens;
    for (const NamedScreen& monitor : monitors) screens.push_back(monitor.bounds);
    if (!screens.empty()) return screens;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(i, &bounds) == 0) screens.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
    }
    return screens;
}

}  // namespace

Uint32 SdlWidget::WindowFlags(device::WindowLayer layer) {
    Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN | SDL_WINDOW_SKIP_TASKBAR;
    if (layer == device::WindowLayer::Above) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    return flags;
}

SDL_Point SdlWidget::StartPlace(int width, int height) {
    const std::string& deviceKey = device::DeviceIdentity();
    const std::optional<std::filesystem::path> file = WidgetPlaceFile(deviceKey);
    const std::optional<KeptPlace> kept = file ? LoadKeptPlace(*file, deviceKey) : std::nullopt;
    if (!kept) return {static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED)};
    const std::vector<NamedScreen> monitors = Monitors();
    const WindowPlace saved = OnScreens(*kept, monitors);
    if (IsOnAScreen(saved, width, height, ScreenBounds(monitors))) return {saved.x, saved.y};
    return {static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED)};
}

std::unique_ptr<SdlWidget> SdlWidget::Dress(SDL_Window* window, const WidgetStyle& style,
                                            const ScreenPlacement& placement) {
    std::unique_ptr<X11Widget> x11 = X11Widget::Of(window, style.clickThrough, style.composited);
    std::unique_ptr<SdlWidget> widget(new SdlWidget(window, std::move(x11), style.composited));
    if (widget->x11_) widget->x11_->SetHints(style.layer);
    // Until the first picture, the window has the built-in face's shape rather than flash a rectangle.
    widget->ApplyShape(widget->shapes_.Dial(), placement);
    SDL_ShowWindow(window);
    if (widget->x11_) widget->x11_->LetPointerThrough();
    return widget;
}

SdlWidget::SdlWidget(SDL_Window* window, std::unique_ptr<X11Widget> x11, bool composited)
    : window_(window),
      x11_(std::move(x11)),
      shape_(&shapes_.Dial()),
      composited_(composited && x11_),
      placeFile_(WidgetPlaceFile(device::DeviceIdentity())) {
    SDL_GetWindowPosition(window_, &kept_.x, &kept_.y);
}

SdlWidget::~SdlWidget() {
    // A move by the window manager (Alt and a drag, or a pager's) is kept as a drag's is; the X
    // server knows of it even when SDL has not yet read the event that tells.
    SaveMovedPlace(x11_ ? std::optional<SDL_Point>(x11_->Position()) : std::nullopt);
}

bool SdlWidget::HandleSystemEvent(const SDL_SysWMmsg& message, const ScreenPlacement& placement) {
    if (!x11_ || !x11_->CompositorLeft(message)) return false;
    composited_ = false;
    ApplyShape(*shape_, placement);
    return true;
}

void SdlWidget::MoveTo(int x, int y) {
    SDL_SetWindowPosition(window_, x, y);
    SaveMovedPlace();
}

bool SdlWidget::FollowScreen(const std::uint16_t* screen, const ScreenPlacement& placement) {
    if (!x11_ || !x11_->CanShape()) return false;
    const WidgetShape* const shape = shapes_.Follow(screen);
    if (!shape) return false;
    ApplyShape(*shape, placement);
    return true;
}

bool SdlWidget::HandleDrag(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_RIGHT || event.button.which == SDL_TOUCH_MOUSEID) return false;
            drag_ = Drag{{event.button.x, event.button.y}};
            return true;
        case SDL_MOUSEMOTION:
            if (drag_) FollowPointer();
            return false;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_RIGHT || !drag_) return false;
            FollowPointer();
            SaveMovedPlace();
            drag_.reset();
            return true;
        default: return false;
    }
}

void SdlWidget::ApplyShape(const WidgetShape& shape, const ScreenPlacement& placement) {
    shape_ = &shape;
    if (x11_) x11_->SetShape(ShapeRectangles(shape, placement), IsWholeScreen(shape));
}

SDL_Point SdlWidget::Pointer() const {
    if (x11_) return x11_->Pointer();
    SDL_Point pointer{0, 0};
    SDL_GetGlobalMouseState(&pointer.x, &pointer.y);
    return pointer;
}


// The point of the window where the button went down stays under the pointer. The pointer is asked
// for where it is now rather than taken from the event, whose window coordinates are relative to a
// place that the window may already have left.
void SdlWidget::FollowPointer() {
    const SDL_Point pointer = Pointer();
    SDL_SetWindowPosition(window_, pointer.x - drag_->grip.x, pointer.y - drag_->grip.y);
}

// A click that moved nothing keeps no place: the widget stays where the next run would put it anyway.
// The place is kept relative to the monitor the widget is on.
void SdlWidget::SaveMovedPlace(std::optional<SDL_Point> at) {
    WindowPlace place{0, 0};
    SDL_GetWindowPosition(window_, &place.x, &place.y);
    if (at) place = {at->x, at->y};
    if (!placeFile_ || (place.x == kept_.x && place.y == kept_.y)) return;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    if (SaveKeptPlace(*placeFile_, device::DeviceIdentity(), OnMonitor(place, width, height, Monitors()))) {
        kept_ = {place.x, place.y};
    }
}

}  // namespace zubo::host
