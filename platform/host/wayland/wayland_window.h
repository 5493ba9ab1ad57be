#pragma once
// The window that shows the device's screen on a Wayland compositor: a surface drawn into two
// shared-memory buffers in turn, each redrawn only where it is behind, committed with the damage of
// what changed, at most once per frame the compositor asks for. A plain window is an xdg-shell
// toplevel; a widget is a layer surface where the compositor has the layer shell, else a toplevel
// too, with alpha outside the face in both.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "platform/core/device.h"
#include "platform/host/wayland/wayland_buffers.h"
#include "platform/host/wayland/wayland_connection.h"
#include "platform/host/wayland/wayland_widget.h"
#include "platform/host/window/screen_layout.h"

namespace zubo::host {

struct WaylandWindowOptions {
    int scale = 2;  // surface units per device pixel
    bool fullscreen = false;
    device::PixelFormat format = device::PixelFormat::Rgb565;
    std::optional<device::WindowLayer> widget;  // a widget kept in this layer; none for a plain window
};

class WaylandWindow {
public:
    // Makes the surface and its role and waits for the compositor's first configure; null when the
    // compositor refuses or goes away meanwhile.
    [[nodiscard]] static std::unique_ptr<WaylandWindow> Open(WaylandConnection& connection,
                                                             const WaylandWindowOptions& options);
    WaylandWindow(const WaylandWindow&) = delete;
    WaylandWindow& operator=(const WaylandWindow&) = delete;
    ~WaylandWindow();

    // Takes the screen memory: drawn at once, or when the compositor next asks for a frame.
    void Present(const std::uint16_t* screen);
    // Draws what waits, when the compositor wants a frame and a buffer is free; after each pump.
    void DrawIfReady();
    // Notes a window that the compositor no longer draws (minimised, on a hidden workspace): no frame
    // came for a while although one waits. The device loses the focus until frames come again.
    void CheckShown();
    // Asks the compositor to bring the window to the front, where it offers activation.
    void Raise();

    wl_surface* Surface() const { return surface_.get(); }
    xdg_toplevel* Toplevel() const { return toplevel_.get(); }
    zwlr_layer_surface_v1* LayerSurface() const { return layerSurface_.get(); }
    // The widget's side of the window; null for a plain window.
    WaylandWidget* Widget() const { return widget_.get(); }
    // The device pixel under a surface position; false outside the screen.
    bool SurfaceToDevice(double x, double y, DevicePoint& point) const;
    // The device pixel nearest to a surface position, clamped into the screen.
    DevicePoint SurfaceToDeviceClamped(double x, double y) const;

private:
    WaylandWindow(WaylandConnection& connection, const WaylandWindowOptions& options);

    bool MakeToplevel();
    bool MakeDecoratedToplevel();
    bool MakeLayerSurface();
    void Configure(int width, int height);
    void UpdateScale();
    bool ResizeBuffers();
    void MarkChanged(const DeviceArea& area);
    void MarkAllChanged();
    void ApplyShape(const WidgetShape& shape);
    void MaskArea(const DeviceArea& area);
    void DrawInto(WaylandBuffers::Buffer& buffer);
    void SetInputRegion(const WidgetShape* shape);
    int BufferPixelsFor(int logical) const;

    static void XdgSurfaceConfigure(void* data, xdg_surface* surface, std::uint32_t serial);
    static void ToplevelConfigure(void* data, xdg_toplevel* toplevel, std::int32_t width, std::int32_t height,
                                  wl_array* states);
    static void ToplevelClose(void* data, xdg_toplevel* toplevel);
    static void LayerConfigure(void* data, zwlr_layer_surface_v1* surface, std::uint32_t serial, std::uint32_t width,
                               std::uint32_t height);
    static void LayerClosed(void* data, zwlr_layer_surface_v1* surface);
    static void SurfaceEnter(void* data, wl_surface* surface, wl_output* output);
    static void SurfaceLeave(void* data, wl_surface* surface, wl_output* output);
    static void FractionalScale(void* data, wp_fractional_scale_v1* scale, std::uint32_t scale120);
    static void FrameDone(void* data, wl_callback* callback, std::uint32_t time);
    static void DecorConfigure(libdecor_frame* frame, libdecor_configuration* configuration, void* data);
    static void DecorClose(libdecor_frame* frame, void* data);
    static void DecorCommit(libdecor_frame* frame, void* data);
    static void ActivationToken(void* data, xdg_activation_token_v1* token, const char* text);

    WaylandConnection& connection_;
    WaylandWindowOptions options_;
    WaylandOwned<wl_surface> surface_;
    WaylandOwned<wp_viewport> viewport_;
    WaylandOwned<wp_fractional_scale_v1> fractional_;
    WaylandOwned<xdg_surface> xdgSurface_;
    WaylandOwned<xdg_toplevel> toplevel_;
    WaylandOwned<zxdg_toplevel_decoration_v1> decoration_;
    WaylandOwned<zwlr_layer_surface_v1> layerSurface_;
    // Where the compositor draws no frames (GNOME), libdecor makes the toplevel and draws one; it
    // keeps the tables of callbacks for as long as it lives.
    libdecor_interface decorInterface_{};
    libdecor_frame_interface frameInterface_{};
    WaylandOwned<libdecor> decor_;
    WaylandOwned<libdecor_frame> decorFrame_;
    WaylandOwned<wl_callback> frame_;  // the frame asked for and not yet given
    WaylandOwned<xdg_activation_token_v1> activationToken_;
    std::unique_ptr<WaylandWidget> widget_;  // gone before the surface it belongs to
    std::unique_ptr<WaylandBuffers> buffers_;

    bool configured_ = false;
    int pendingWidth_ = 0;  // the toplevel's size as the last configure asked, 0 for ours
    int pendingHeight_ = 0;
    int logicalWidth_ = 0;  // the surface's size in surface units
    int logicalHeight_ = 0;
    int bufferScale_ = 1;       // the largest scale of the outputs the surface is on
    std::uint32_t scale120_ = 0;  // the fractional scale in 120ths, 0 while none was given
    std::set<const wl_output*> entered_;
    ScreenPlacement placement_{1, 0, 0};

    std::vector<std::uint16_t> shown_;    // the screen memory the window shows
    std::vector<std::uint32_t> widened_;  // the same as buffer pixels, under the backlight and the shape
    int shownBacklight_ = 100;
    const WidgetShape* shape_ = nullptr;  // the widget's shape; null shows every pixel
    DeviceArea uncommitted_{0, 0, 0, 0};  // changed since the last commit: its damage
    bool wholeUncommitted_ = true;
    DeviceArea behind_[2] = {};           // per buffer, what changed since it was last drawn
    bool wholeBehind_[2] = {true, true};  // per buffer, whether it needs drawing in full
    std::chrono::steady_clock::time_point frameAskedAt_{};
    bool hidden_ = false;  // the device has lost the focus because no frames come
};

}  // namespace zubo::host
