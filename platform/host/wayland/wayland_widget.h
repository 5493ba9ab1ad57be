#pragma once
// The widget's side of the Wayland window: the face's shape, and the right-button drag. A layer
// surface moves by its margins from the output's top-left corner, and its place is kept for the
// device between runs; a toplevel (no layer shell) is moved by the compositor and keeps no place.
#include <wayland-client.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/host/wayland/wayland_connection.h"
#include "platform/host/wayland/wayland_owned.h"
#include "platform/host/window/widget_place.h"
#include "platform/host/window/widget_shape_follower.h"

namespace zubo::host {

class WaylandWidget {
public:
    // Where a layer surface of the size starts: on the output the device's place was kept on, else
    // on the first; at the kept margins when the widget's middle lies on that output, else in its
    // middle. The output is null when the compositor has told of none.
    struct Start {
        const WaylandOutput* output;
        WindowPlace margins;
    };
    static Start StartPlace(const WaylandConnection& connection, int width, int height);

    // A widget for the surface's role: the layer surface at the margins from the top-left corner of
    // the output of that name (empty when unnamed), or the toplevel.
    WaylandWidget(wl_surface* surface, zwlr_layer_surface_v1* layer, xdg_toplevel* toplevel, WindowPlace margins,
                  std::string monitor = {});
    WaylandWidget(const WaylandWidget&) = delete;
    WaylandWidget& operator=(const WaylandWidget&) = delete;

    // The shape the screen asks for when it changed; null when it did not.
    const WidgetShape* FollowScreen(const std::uint16_t* screen) { return shapes_.Follow(screen); }
    const WidgetShape& Dial() const { return shapes_.Dial(); }

    // The right button went down at the surface position.
    void StartDrag(double x, double y, wl_seat* seat, std::uint32_t serial);
    // The pointer moved by so many surface units (the compositor's relative motion, whatever the
    // surface's place).
    void MoveBy(double dx, double dy);
    // The pointer is at the surface position, which a compositor without relative motion gives
    // relative to where the surface was when the button went down, as sway does during the press.
    void FollowPointer(double x, double y);
    // The right button came up: the place is kept when it moved.
    void EndDrag();
    // Puts the widget at the margins another copy asked for (--move) and keeps the place; a widget
    // without the layer shell is the compositor's to move, and stays.
    void Place(int x, int y);
    bool Dragging() const { return drag_.has_value(); }

private:
    void MoveTo(WindowPlace margins);
    void Keep(WindowPlace from);

    wl_surface* surface_;
    zwlr_layer_surface_v1* layer_;
    xdg_toplevel* toplevel_;
    WidgetShapeFollower shapes_;
    WindowPlace margins_;  // the layer surface's left and top margins, as last asked
    std::string monitor_;  // the name of its output, which the place is kept relative to
    struct Drag {
        double gripX;  // the surface point that the button went down on
        double gripY;
        WindowPlace from;  // the margins then
        double movedX = 0;  // the pointer's motion since
        double movedY = 0;
    };
    std::optional<Drag> drag_;
    std::optional<std::filesystem::path> placeFile_;
};

}  // namespace zubo::host
