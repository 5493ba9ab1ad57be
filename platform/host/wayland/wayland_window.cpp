#include "platform/host/wayland/wayland_window.h"

#include <algorithm>
#include <cmath>

#include "platform/core/backlight.h"
#include "platform/core/device.h"
#include "platform/core/host_input.h"
#include "platform/host/window/changed_area.h"
#include "platform/host/window/screen_widening.h"

namespace zubo::host {

namespace {

constexpr DeviceArea kWholeScreen{0, 0, device::kScreenWidth, device::kScreenHeight};
// The longest the start waits for the compositor to configure the new window.
constexpr std::chrono::milliseconds kConfigureWait{5000};
// A frame waited for this long means that the compositor does not show the window.
constexpr std::chrono::milliseconds kHiddenAfter{1500};
// A commit this long after the last one is an idle clock's tick; the compositor's answers to it
// (the buffer it lets go, the frame's end at its next refresh) come within the time held.
constexpr std::chrono::milliseconds kQuietSpell{500};
constexpr std::chrono::milliseconds kAnswersHeld{30};
// Shown pixels are opaque; a widget's others (and its bars) are transparent, a window's black.
constexpr std::uint32_t kOpaque = 0xFF000000;

// An 0xRRGGBB pixel at the alpha given, premultiplied.
std::uint32_t Faded(std::uint32_t rgb, std::uint32_t alpha) {
    const auto channel = [&](int shift) { return ((rgb >> shift & 0xFF) * alpha / 255) << shift; };
    return alpha << 24 | channel(16) | channel(8) | channel(0);
}

bool IsEmpty(const DeviceArea& area) { return area.left >= area.right || area.top >= area.bottom; }

}  // namespace

std::unique_ptr<WaylandWindow> WaylandWindow::Open(WaylandConnection& connection, const WaylandWindowOptions& options) {
    std::unique_ptr<WaylandWindow> window(new WaylandWindow(connection, options));
    window->surface_.reset(wl_compositor_create_surface(connection.Compositor()));
    if (!window->surface_) return nullptr;
    static constexpr wl_surface_listener surfaceListener = {SurfaceEnter, SurfaceLeave};
    wl_surface_add_listener(window->surface_.get(), &surfaceListener, window.get());
    if (connection.FractionalScale() && connection.Viewporter()) {
        window->viewport_.reset(wp_viewporter_get_viewport(connection.Viewporter(), window->surface_.get()));
        window->fractional_.reset(
            wp_fractional_scale_manager_v1_get_fractional_scale(connection.FractionalScale(), window->surface_.get()));
        static constexpr wp_fractional_scale_v1_listener scaleListener = {FractionalScale};
        if (window->fractional_) wp_fractional_scale_v1_add_listener(window->fractional_.get(), &scaleListener, window.get());
    }
    const bool layered = options.widget && connection.LayerShell();
    const bool decorated = !options.widget && !connection.Decorations();
    if (layered) {
        if (!window->MakeLayerSurface()) return nullptr;
    } else if (!(decorated && window->MakeDecoratedToplevel()) && !window->MakeToplevel()) {
        return nullptr;
    }
    if (!window->decorFrame_) wl_surface_commit(window->surface_.get());
    // A compositor that never configures the window would otherwise hold the start for ever.
    const auto giveUp = std::chrono::steady_clock::now() + kConfigureWait;
    while (!window->configured_) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !connection.Pump(static_cast<int>(left.count()))) return nullptr;
    }
    window->DrawIfReady();
    return window;
}

WaylandWindow::WaylandWindow(WaylandConnection& connection, const WaylandWindowOptions& options)
    : connection_(connection),
      options_(options),
      logicalWidth_(device::kScreenWidth * std::max(1, options.scale)),
      logicalHeight_(device::kScreenHeight * std::max(1, options.scale)),
      shown_(device::kScreenPixels, 0),
      widened_(device::kScreenPixels, kOpaque) {}

WaylandWindow::~WaylandWindow() {
    widget_.reset();
    activationToken_.reset();
    frame_.reset();
    decoration_.reset();
    toplevel_.reset();
    xdgSurface_.reset();
    decorFrame_.reset();
    decor_.reset();
    layerSurface_.reset();
    fractional_.reset();
    viewport_.reset();
    surface_.reset();
    buffers_.reset();
}

void WaylandWindow::Present(const std::uint16_t* screen) {
    DeviceArea changed = ChangedArea(shown_.data(), screen);
    // A new backlight level changes every pixel shown, whatever changed in the screen memory.
    const int backlight = device::BacklightPercent();
    if (backlight != shownBacklight_) changed = kWholeScreen;
    shownBacklight_ = backlight;
    if (IsEmpty(changed)) return;
    const std::ptrdiff_t first = changed.top * device::kScreenWidth;
    const std::ptrdiff_t last = changed.bottom * device::kScreenWidth;
    std::copy(screen + first, screen + last, shown_.begin() + first);
    WidenArea(screen, options_.format, changed, widened_.data(), backlight);
    const WidgetShape* const shape = widget_ ? widget_->FollowScreen(screen) : nullptr;
    if (shape) {
        // A new shape changes pixels anywhere: all of the screen is widened and masked anew.
        WidenArea(screen, options_.format, kWholeScreen, widened_.data(), backlight);
        ApplyShape(*shape);
    } else {
        MaskArea(changed);
        MarkChanged(changed);
    }
    DrawIfReady();
}

void WaylandWindow::DrawIfReady() {
    if (!configured_ || frame_ || !buffers_ || connection_.Lost()) return;
    if (IsEmpty(uncommitted_) && !wholeUncommitted_) return;
    WaylandBuffers::Buffer* const buffer = buffers_->Free();
    if (!buffer) return;
    DrawInto(*buffer);
    wl_surface_attach(surface_.get(), buffer->buffer.get(), 0, 0);
    const WindowRect damage = wholeUncommitted_ ? WindowRect{0, 0, buffers_->Width(), buffers_->Height()}
                                                : PlacedArea(placement_, uncommitted_, buffers_->Width(), buffers_->Height());
    wl_surface_damage_buffer(surface_.get(), damage.x, damage.y, damage.width, damage.height);
    static constexpr wl_callback_listener frameListener = {FrameDone};
    frame_.reset(wl_surface_frame(surface_.get()));
    if (frame_) wl_callback_add_listener(frame_.get(), &frameListener, this);
    // A commit after a quiet spell is a clock's tick: its answers wait to be read together.
    const std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
    if (now - frameAskedAt_ >= kQuietSpell) connection_.HoldEventsFor(kAnswersHeld);
    frameAskedAt_ = now;
    wl_surface_commit(surface_.get());
    buffer->busy = true;
    uncommitted_ = {0, 0, 0, 0};
    wholeUncommitted_ = false;
}

void WaylandWindow::CheckShown() {
    if (hidden_ || !frame_ || std::chrono::steady_clock::now() - frameAskedAt_ < kHiddenAfter) return;
    hidden_ = true;
    device::HostFocus(false);
}

bool WaylandWindow::SurfaceToDevice(double x, double y, DevicePoint& point) const {
    if (!buffers_ || logicalWidth_ <= 0 || logicalHeight_ <= 0) return false;
    const double across = static_cast<double>(buffers_->Width()) / logicalWidth_;
    const double down = static_cast<double>(buffers_->Height()) / logicalHeight_;
    return WindowToDevice(placement_, static_cast<int>(std::floor(x * across)), static_cast<int>(std::floor(y * down)), point);
}

DevicePoint WaylandWindow::SurfaceToDeviceClamped(double x, double y) const {
    if (!buffers_ || logicalWidth_ <= 0 || logicalHeight_ <= 0) return {0, 0};
    const double across = static_cast<double>(buffers_->Width()) / logicalWidth_;
    const double down = static_cast<double>(buffers_->Height()) / logicalHeight_;
    return WindowToDeviceClamped(placement_, static_cast<int>(std::floor(x * across)), static_cast<int>(std::floor(y * down)));
}

// Takes the size a configure asks for (0 for ours), then the buffers for it at the current scale.
void WaylandWindow::Configure(int width, int height) {
    logicalWidth_ = width > 0 ? width : device::kScreenWidth * std::max(1, options_.scale);
    logicalHeight_ = height > 0 ? height : device::kScreenHeight * std::max(1, options_.scale);
    configured_ = true;
    // The acknowledgement takes effect at a commit, which a configure without a new size gets too.
    if (!ResizeBuffers() && !connection_.Lost()) wl_surface_commit(surface_.get());
    DrawIfReady();
}

void WaylandWindow::UpdateScale() {
    int scale = 1;
    for (const wl_output* output : entered_) {
        if (const WaylandOutput* const known = connection_.OutputOf(output)) scale = std::max(scale, known->scale);
    }
    bufferScale_ = scale;
    if (configured_ && ResizeBuffers()) DrawIfReady();
}

// New buffers when the size in buffer pixels changed, all of them then drawn; false when nothing changed.
bool WaylandWindow::ResizeBuffers() {
    const int width = BufferPixelsFor(logicalWidth_);
    const int height = BufferPixelsFor(logicalHeight_);
    if (scale120_ != 0 && viewport_) {
        wl_surface_set_buffer_scale(surface_.get(), 1);
        wp_viewport_set_destination(viewport_.get(), logicalWidth_, logicalHeight_);
    } else {
        wl_surface_set_buffer_scale(surface_.get(), bufferScale_);
    }
    if (buffers_ && buffers_->Width() == width && buffers_->Height() == height) return false;
    buffers_ = WaylandBuffers::Make(connection_.Shm(), width, height,
                                    options_.widget.has_value() || device::CurrentSettings().opacity < 100);
    placement_ = FitScreen(width, height);
    if (widget_) SetInputRegion(shape_);
    MarkAllChanged();
    return true;
}

int WaylandWindow::BufferPixelsFor(int logical) const {
    if (scale120_ != 0 && viewport_) return static_cast<int>((static_cast<long>(logical) * scale120_ + 60) / 120);
    return logical * bufferScale_;
}

void WaylandWindow::MarkChanged(const DeviceArea& area) {
    uncommitted_ = UniteAreas(uncommitted_, area);
    for (DeviceArea& behind : behind_) behind = UniteAreas(behind, area);
}

void WaylandWindow::MarkAllChanged() {
    wholeUncommitted_ = true;
    wholeBehind_[0] = wholeBehind_[1] = true;
}

void WaylandWindow::ApplyShape(const WidgetShape& shape) {
    shape_ = &shape;
    MaskArea(kWholeScreen);
    SetInputRegion(shape_);
    MarkChanged(kWholeScreen);
}

// Shown pixels take the window's opacity (--opacity; premultiplied, so every channel is scaled by
// it), the others are transparent (every channel 0).
void WaylandWindow::MaskArea(const DeviceArea& area) {
    const std::uint32_t alpha = static_cast<std::uint32_t>(255 * std::clamp(device::CurrentSettings().opacity, 1, 100) / 100);
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const std::size_t at = static_cast<std::size_t>(y * device::kScreenWidth + x);
            if (shape_ && !(*shape_)[at]) {
                widened_[at] = 0;
            } else if (alpha == 255) {
                widened_[at] |= kOpaque;
            } else {
                widened_[at] = Faded(widened_[at], alpha);
            }
        }
    }
}

void WaylandWindow::DrawInto(WaylandBuffers::Buffer& buffer) {
    const int index = buffers_->IndexOf(buffer);
    HostPicture picture = buffers_->Picture(buffer);
    if (wholeBehind_[index]) {
        const std::uint32_t bars = widget_ ? 0 : kOpaque;
        std::fill(picture.pixels, picture.pixels + static_cast<std::ptrdiff_t>(picture.pitch) * picture.height, bars);
        DrawScaled(widened_.data(), placement_, kWholeScreen, picture);
    } else if (!IsEmpty(behind_[index])) {
        DrawScaled(widened_.data(), placement_, behind_[index], picture);
    }
    wholeBehind_[index] = false;
    behind_[index] = {0, 0, 0, 0};
}

// Pointer and touch reach the widget where it shows the face, as on X11 where it is shaped; no
// shape yet takes them everywhere.
void WaylandWindow::SetInputRegion(const WidgetShape* shape) {
    // A click-through widget takes no pointer at all: an empty region lets everything pass below.
    if (device::CurrentSettings().clickThrough) {
        if (wl_region* const none = wl_compositor_create_region(connection_.Compositor())) {
            wl_surface_set_input_region(surface_.get(), none);
            wl_region_destroy(none);
        }
        return;
    }
    if (!shape || !buffers_) {
        wl_surface_set_input_region(surface_.get(), nullptr);
        return;
    }
    wl_region* const region = wl_compositor_create_region(connection_.Compositor());
    if (!region) return;
    const double across = static_cast<double>(logicalWidth_) / buffers_->Width();
    const double down = static_cast<double>(logicalHeight_) / buffers_->Height();
    for (const WindowRect& rect : ShapeRectangles(*shape, placement_)) {
        const int x0 = static_cast<int>(std::floor(rect.x * across));
        const int y0 = static_cast<int>(std::floor(rect.y * down));
        const int x1 = static_cast<int>(std::ceil((rect.x + rect.width) * across));
        const int y1 = static_cast<int>(std::ceil((rect.y + rect.height) * down));
        wl_region_add(region, x0, y0, x1 - x0, y1 - y0);
    }
    wl_surface_set_input_region(surface_.get(), region);
    wl_region_destroy(region);
}

void WaylandWindow::SurfaceEnter(void* data, wl_surface*, wl_output* output) {
    auto* const self = static_cast<WaylandWindow*>(data);
    self->entered_.insert(output);
    self->UpdateScale();
}

void WaylandWindow::SurfaceLeave(void* data, wl_surface*, wl_output* output) {
    auto* const self = static_cast<WaylandWindow*>(data);
    self->entered_.erase(output);
    if (!self->entered_.empty()) self->UpdateScale();
}

void WaylandWindow::FractionalScale(void* data, wp_fractional_scale_v1*, std::uint32_t scale120) {
    auto* const self = static_cast<WaylandWindow*>(data);
    if (scale120 == 0 || scale120 == self->scale120_) return;
    self->scale120_ = scale120;
    if (self->configured_ && self->ResizeBuffers()) self->DrawIfReady();
}

void WaylandWindow::FrameDone(void* data, wl_callback*, std::uint32_t) {
    auto* const self = static_cast<WaylandWindow*>(data);
    self->frame_.reset();
    if (self->hidden_) {
        self->hidden_ = false;
        device::HostFocus(true);
    }
    self->DrawIfReady();
}

}  // namespace zubo::host
