#include "platform/host/sdl/sdl_widget.h"

#include <algorithm>

#include "platform/core/loaded_background.h"
#include "platform/files/device_folder.h"

namespace zubo::host {

namespace {

std::vector<WindowRect> ScreenBounds() {
    std::vector<WindowRect> screens;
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
    const std::string& folder = device::DeviceFolder();
    const std::optional<std::filesystem::path> file = WidgetPlaceFile(folder);
    const std::optional<WindowPlace> saved = file ? LoadWidgetPlace(*file, folder) : std::nullopt;
    if (saved && IsOnAScreen(*saved, width, height, ScreenBounds())) return {saved->x, saved->y};
    return {static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED)};
}

std::unique_ptr<SdlWidget> SdlWidget::Dress(SDL_Window* window, device::WindowLayer layer,
                                            const ScreenPlacement& placement) {
    std::unique_ptr<SdlWidget> widget(new SdlWidget(window, X11Widget::Of(window)));
    if (widget->x11_) widget->x11_->SetHints(layer);
    // Until the first picture, the window has the built-in face's shape rather than flash a rectangle.
    widget->ApplyShape(widget->dial_, placement);
    SDL_ShowWindow(window);
    return widget;
}

SdlWidget::SdlWidget(SDL_Window* window, std::unique_ptr<X11Widget> x11)
    : window_(window), x11_(std::move(x11)), dial_(DialShape()), placeFile_(WidgetPlaceFile(device::DeviceFolder())) {}

SdlWidget::~SdlWidget() = default;

void SdlWidget::FollowScreen(const std::uint16_t* screen, const ScreenPlacement& placement) {
    if (!x11_ || !x11_->CanShape()) return;
    const device::LoadedBackground* const shown = device::BackgroundOnScreen(screen);
    const std::uint64_t serial = shown ? shown->serial : 0;
    if (serial == shownSerial_) return;
    shownSerial_ = serial;
    ApplyShape(shown ? ShapeOf(*shown) : dial_, placement);
}

bool SdlWidget::HandleDrag(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_RIGHT || event.button.which == SDL_TOUCH_MOUSEID) return false;
            drag_ = Drag{{event.button.x, event.button.y}, {0, 0}};
            SDL_GetWindowPosition(window_, &drag_->from.x, &drag_->from.y);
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
    if (x11_) x11_->SetShape(ShapeRectangles(shape, placement), IsWholeScreen(shape));
}

SDL_Point SdlWidget::Pointer() const {
    if (x11_) return x11_->Pointer();
    SDL_Point pointer{0, 0};
    SDL_GetGlobalMouseState(&pointer.x, &pointer.y);
    return pointer;
}

// A background's shape is worked out once, the first time it shows.
const WidgetShape& SdlWidget::ShapeOf(const device::LoadedBackground& background) {
    if (background.serial != backgroundSerial_) {
        backgroundShape_ = BackgroundShape(background.rgb);
        backgroundSerial_ = background.serial;
    }
    return backgroundShape_;
}

// The point of the window where the button went down stays under the pointer. The pointer is asked
// for where it is now rather than taken from the event, whose window coordinates are relative to a
// place that the window may already have left.
void SdlWidget::FollowPointer() {
    const SDL_Point pointer = Pointer();
    SDL_SetWindowPosition(window_, pointer.x - drag_->grip.x, pointer.y - drag_->grip.y);
}

// A click that moved nothing keeps no place: the widget stays where the next run would put it anyway.
void SdlWidget::SaveMovedPlace() const {
    WindowPlace place{0, 0};
    SDL_GetWindowPosition(window_, &place.x, &place.y);
    if (!placeFile_ || (place.x == drag_->from.x && place.y == drag_->from.y)) return;
    SaveWidgetPlace(*placeFile_, device::DeviceFolder(), place);
}

}  // namespace zubo::host
