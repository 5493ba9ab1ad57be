#pragma once
// The connection to the Wayland compositor and the globals the window uses: the compositor, shared
// memory, the shells, and the optional extensions, each bound where the compositor offers it.
#include <wayland-client.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/wayland/wayland_owned.h"

namespace zubo::host {

// An output of the compositor, with what the window needs of it.
struct WaylandOutput {
    WaylandOwned<wl_output> output;
    std::uint32_t name = 0;  // the registry's name, for its removal
    int scale = 1;           // the buffer scale it asks for
    int width = 0;           // its current mode in pixels; 0 until told
    int height = 0;
    std::string monitor;     // its name ("HDMI-A-1"), stable between runs; empty before version 4
};

class WaylandConnection {
public:
    // Connects to $WAYLAND_DISPLAY and binds the globals; null without a compositor, or when it lacks
    // the compositor, shared memory or xdg-shell globals.
    [[nodiscard]] static std::unique_ptr<WaylandConnection> Connect();
    WaylandConnection(const WaylandConnection&) = delete;
    WaylandConnection& operator=(const WaylandConnection&) = delete;
    ~WaylandConnection();

    // Sends the requests, then waits up to timeoutMs (forever when negative) for events or a wake
    // (platform/core/host_wake.h), and handles every event that came. False once the compositor has
    // gone away or broke the connection.
    bool Pump(int timeoutMs);
    // The next pumps leave the compositor's events unread for the time (wakes still end the wait):
    // the answers to a commit (the buffer's release, the frame's end) then come in one wakeup.
    void HoldEventsFor(std::chrono::milliseconds time) { heldUntil_ = std::chrono::steady_clock::now() + time; }
    // Whether the connection broke; from then on nothing reaches the compositor.
    bool Lost() const { return lost_; }
    // Sends the requests and waits until the compositor has answered all of them; false when lost.
    bool RoundTrip();

    wl_display* Display() const { return display_; }
    wl_compositor* Compositor() const { return compositor_.get(); }
    wl_shm* Shm() const { return shm_.get(); }
    xdg_wm_base* WmBase() const { return wmBase_.get(); }
    // Binds the seat, once a listener can take its first events (its capabilities come at once); null
    // without one.
    wl_seat* BindSeat();
    wl_seat* Seat() const { return seat_.get(); }
    zxdg_decoration_manager_v1* Decorations() const { return decorations_.get(); }
    xdg_activation_v1* Activation() const { return activation_.get(); }
    wp_viewporter* Viewporter() const { return viewporter_.get(); }
    wp_fractional_scale_manager_v1* FractionalScale() const { return fractionalScale_.get(); }
    zwp_relative_pointer_manager_v1* RelativePointers() const { return relativePointers_.get(); }
    zwlr_layer_shell_v1* LayerShell() const { return layerShell_.get(); }
    std::uint32_t LayerShellVersion() const { return layerShellVersion_; }
    const std::vector<std::unique_ptr<WaylandOutput>>& Outputs() const { return outputs_; }
    // The output of a wl_output, or null.
    const WaylandOutput* OutputOf(const wl_output* output) const;

private:
    explicit WaylandConnection(wl_display* display);

    static void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version);
    static void GlobalRemove(void* data, wl_registry* registry, std::uint32_t name);
    void AddOutput(std::uint32_t name, std::uint32_t version);
    bool NoteFailure();

    wl_display* display_;
    bool lost_ = false;
    std::chrono::steady_clock::time_point heldUntil_{};
    WaylandOwned<wl_registry> registry_;
    WaylandOwned<wl_compositor> compositor_;
    WaylandOwned<wl_shm> shm_;
    WaylandOwned<xdg_wm_base> wmBase_;
    WaylandOwned<wl_seat> seat_;
    std::uint32_t seatName_ = 0;  // the seat's registry name and version, 0 without one
    std::uint32_t seatVersion_ = 0;
    WaylandOwned<zxdg_decoration_manager_v1> decorations_;
    WaylandOwned<xdg_activation_v1> activation_;
    WaylandOwned<wp_viewporter> viewporter_;
    WaylandOwned<wp_fractional_scale_manager_v1> fractionalScale_;
    WaylandOwned<zwp_relative_pointer_manager_v1> relativePointers_;
    WaylandOwned<zwlr_layer_shell_v1> layerShell_;
    std::uint32_t layerShellVersion_ = 0;
    std::vector<std::unique_ptr<WaylandOutput>> outputs_;
};

}  // namespace zubo::host
