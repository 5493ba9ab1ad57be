/*
 * Chooses where the widget starts, moves it, and saves where it was left. On a layer surface the
 * position is its top and left margins, which this class sets itself. A drag remembers the margins
 * it began with, MoveBy or FollowPointer derive new ones from those, and EndDrag saves the result.
 * Without a layer surface the compositor carries out the drag and nothing is saved.
 */
#include "platform/host/wayland/wayland_widget.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "platform/files/device_folder.h"

namespace zubo::host {

WaylandWidget::Start WaylandWidget::StartPlace(const WaylandConnection& connection, int width, int height) {
    const std::string& deviceKey = device::DeviceIdentity();
    const std::optional<std::filesystem::path> file = WidgetPlaceFile(deviceKey);
    const std::optional<KeptPlace> kept = file ? LoadKeptPlace(*file, deviceKey) : std::nullopt;
    // The first output is the fallback; one whose name matches the kept place takes over.
    const WaylandOutput* output = connection.Outputs().empty() ? nullptr : connection.Outputs().front().get();
    for (const std::unique_ptr<WaylandOutput>& named : connection.Outputs()) {
        if (kept && !kept->monitor.empty() && named->monitor == kept->monitor) output = named.get();
    }
    // Margins count in surface units, so the mode is divided by the scale: 3840 pixels at scale 2
    // are 1920. The size is 0 without an output or before its mode is known.
    const int outputWidth = output ? output->width / output->scale : 0;
    const int outputHeight = output ? output->height / output->scale : 0;
    const std::vector<WindowRect> outputs = {{0, 0, outputWidth, outputHeight}};
    // With an unknown size the kept place cannot be checked and is taken as it is.
    if (kept && (outputWidth == 0 || IsOnAScreen(kept->place, width, height, outputs))) return {output, kept->place};
    // Centres the widget: 400 wide on 1920 gives 760. One larger than the output starts at 0.
    return {output, {std::max(0, (outputWidth - width) / 2), std::max(0, (outputHeight - height) / 2)}};
}

WaylandWidget::WaylandWidget(wl_surface* surface, zwlr_layer_surface_v1* layer, xdg_toplevel* toplevel, WindowPlace margins,
                             std::string monitor)
    : surface_(surface),
      layer_(layer),
      toplevel_(toplevel),
      margins_(margins),
      monitor_(std::move(monitor)),
      placeFile_(WidgetPlaceFile(device::DeviceIdentity())) {}

void WaylandWidget::StartDrag(double x, double y, wl_seat* seat, std::uint32_t serial) {
    if (!layer_) {
        // Without the layer shell only the compositor knows where windows are: it moves this one.
        if (toplevel_ && seat) xdg_toplevel_move(toplevel_, seat, serial);
        return;
    }
    drag_ = Drag{x, y, margins_};
}

void WaylandWidget::MoveBy(double dx, double dy) {
    if (!drag_) return;
    // The sum is rounded, not each step: three motions of 0.4 add up to 1.2 and move the widget by
    // 1, where rounding each would lose them all.
    drag_->movedX += dx;
    drag_->movedY += dy;
    MoveTo({drag_->from.x + static_cast<int>(std::lround(drag_->movedX)),
            drag_->from.y + static_cast<int>(std::lround(drag_->movedY))});
}

void WaylandWidget::FollowPointer(double x, double y) {
    if (!drag_) return;
    MoveTo({drag_->from.x + static_cast<int>(std::lround(x - drag_->gripX)),
            drag_->from.y + static_cast<int>(std::lround(y - drag_->gripY))});
}

// A click that moved nothing keeps no place: the widget stays where the next run would put it anyway.
void WaylandWidget::EndDrag() {
    if (!drag_) return;
    const WindowPlace from = drag_->from;
    drag_.reset();
    Keep(from);
}

void WaylandWidget::Place(int x, int y) {
    if (!layer_) return;
    const WindowPlace from = margins_;
    MoveTo({x, y});
    Keep(from);
}

// Needs layer_: drag_ is set only with one, and Place checks for it.
void WaylandWidget::MoveTo(WindowPlace margins) {
    if (margins.x == margins_.x && margins.y == margins_.y) return;
    margins_ = margins;
    // The arguments run top, right, bottom, left, so y comes first and x last. The new margins
    // take effect only with the commit.
    zwlr_layer_surface_v1_set_margin(layer_, margins.y, 0, 0, margins.x);
    wl_surface_commit(surface_);
}

// Keeps the margins with the output's name when they moved from where they were.
void WaylandWidget::Keep(WindowPlace from) {
    if (!placeFile_ || (margins_.x == from.x && margins_.y == from.y)) return;
    SaveKeptPlace(*placeFile_, device::DeviceIdentity(), {margins_, monitor_});
}

}  // namespace zubo::host
