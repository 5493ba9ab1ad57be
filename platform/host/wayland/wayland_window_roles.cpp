// The roles of the window's surface: an xdg-shell toplevel (made by libdecor, which draws its frame,
// where the compositor offers no server-side frames), or the widget's layer surface; and the
// compositor's configures and requests for them.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "platform/core/host_input.h"
#include "platform/host/wayland/wayland_window.h"

namespace zubo::host {

namespace {

constexpr const char* kTitle = "Zubo Clock";
// The desktop entry's name, by which desktops find the window's icon and name.
constexpr const char* kAppId = "zuboclock";

// Standard error goes nowhere while this lives: libraries that write their own complaints there.
class QuietStandardError {
public:
    // Redirects only when both descriptors were obtained, so a redirected stream can be put back.
    // The extra descriptor is closed at once, since the duplicate at STDERR_FILENO keeps /dev/null
    // open.
    QuietStandardError() : saved_(dup(STDERR_FILENO)) {
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && nowhere >= 0) dup2(nowhere, STDERR_FILENO);
        if (nowhere >= 0) close(nowhere);
    }
    // A copy would restore and close the same saved descriptor twice.
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;
    ~QuietStandardError() {
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }

private:
    // Negative when dup failed; then nothing was redirected and the destructor leaves everything
    // alone.
    int saved_;
};

// The top layer lies over ordinary windows and the bottom layer under them; a value other than
// Above goes to the bottom.
zwlr_layer_shell_v1_layer LayerFor(device::WindowLayer layer) {
    return layer == device::WindowLayer::Above ? ZWLR_LAYER_SHELL_V1_LAYER_TOP : ZWLR_LAYER_SHELL_V1_LAYER_BOTTOM;
}

}  // namespace

// Open comes here for a plain window with server-side frames, for a widget without the layer
// shell, and when MakeDecoratedToplevel fails. No size is settled yet: the commit that Open makes
// afterwards, with no buffer attached, brings the first configure.
bool WaylandWindow::MakeToplevel() {
    xdgSurface_.reset(xdg_wm_base_get_xdg_surface(connection_.WmBase(), surface_.get()));
    if (!xdgSurface_) return false;
    // Static because libwayland keeps the pointer to the table rather than a copy of it.
    static constexpr xdg_surface_listener surfaceListener = {XdgSurfaceConfigure};
    xdg_surface_add_listener(xdgSurface_.get(), &surfaceListener, this);
    toplevel_.reset(xdg_surface_get_toplevel(xdgSurface_.get()));
    if (!toplevel_) return false;
    // Bound at version 2: the bounds and capabilities of versions 4 and 5 never come.
    static constexpr xdg_toplevel_listener toplevelListener = {ToplevelConfigure, ToplevelClose, nullptr, nullptr};
    xdg_toplevel_add_listener(toplevel_.get(), &toplevelListener, this);
    xdg_toplevel_set_title(toplevel_.get(), kTitle);
    xdg_toplevel_set_app_id(toplevel_.get(), kAppId);
    if (options_.fullscreen) {
        xdg_toplevel_set_fullscreen(toplevel_.get(), nullptr);
    } else {
        // A window of one size, as on X11: tiling compositors float it rather than stretch it.
        xdg_toplevel_set_min_size(toplevel_.get(), logicalWidth_, logicalHeight_);
        xdg_toplevel_set_max_size(toplevel_.get(), logicalWidth_, logicalHeight_);
    }
    // The decoration object has to exist before the first buffer is attached, or the compositor
    // raises a protocol error.
    if (connection_.Decorations()) {
        decoration_.reset(zxdg_decoration_manager_v1_get_toplevel_decoration(connection_.Decorations(), toplevel_.get()));
        // A widget has no frame; a window has the compositor's.
        if (decoration_) {
            zxdg_toplevel_decoration_v1_set_mode(decoration_.get(), options_.widget
                                                                        ? ZXDG_TOPLEVEL_DECORATION_V1_MODE_CLIENT_SIDE
                                                                        : ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
        }
    }
    if (options_.widget) {
        // The margins are a placeholder here, as the compositor places a toplevel.
        widget_ = std::make_unique<WaylandWidget>(surface_.get(), nullptr, toplevel_.get(), WindowPlace{0, 0});
        // There are no buffers yet, so the input region cannot follow the face at this point;
        // ResizeBuffers sets it again from shape_ once the placement is known. ApplyShape keeps
        // the shape's address, not a copy.
        ApplyShape(widget_->Dial());
    }
    return true;
}

// On success libdecor owns the xdg objects, so xdgSurface_ and toplevel_ stay empty and Toplevel()
// gives null. On failure nothing of libdecor is left, and Open goes on to MakeToplevel with the
// same surface.
bool WaylandWindow::MakeDecoratedToplevel() {
    // Reported errors are dropped; if no configure follows one during the start, Open gives up
    // after kConfigureWait.
    decorInterface_.error = [](libdecor*, libdecor_error, const char*) {};
    {
        // Without its plugin libdecor writes its own lines and draws no frame; the window is the same.
        const QuietStandardError quiet;
        decor_.reset(libdecor_new(connection_.Display(), &decorInterface_));
    }
    if (!decor_) return false;
    frameInterface_.configure = DecorConfigure;
    frameInterface_.close = DecorClose;
    frameInterface_.commit = DecorCommit;
    decorFrame_.reset(libdecor_decorate(decor_.get(), surface_.get(), &frameInterface_, this));
    if (!decorFrame_) {
        decor_.reset();
        return false;
    }
    libdecor_frame_set_title(decorFrame_.get(), kTitle);
    libdecor_frame_set_app_id(decorFrame_.get(), kAppId);
    if (options_.fullscreen) {
        libdecor_frame_set_fullscreen(decorFrame_.get(), nullptr);
    } else {
        // Taking away the resize action and setting equal least and greatest sizes together hold
        // the window at one size.
        libdecor_frame_unset_capabilities(decorFrame_.get(), LIBDECOR_ACTION_RESIZE);
        libdecor_frame_set_min_content_size(decorFrame_.get(), logicalWidth_, logicalHeight_);
        libdecor_frame_set_max_content_size(decorFrame_.get(), logicalWidth_, logicalHeight_);
    }
    // Open leaves out its own first commit when there is a libdecor frame, so mapping is what sets
    // the first configure going.
    libdecor_frame_map(decorFrame_.get());
    return true;
}

// Does for libdecor what XdgSurfaceConfigure does for a bare toplevel. The frame commit
// acknowledges the configuration, so it comes before Configure, which may commit the surface. The
// sizes are the content's, without the frame.
void WaylandWindow::DecorConfigure(libdecor_frame* frame, libdecor_configuration* configuration, void* data) {
    auto* const self = static_cast<WaylandWindow*>(data);
    int width = 0;
    int height = 0;
    if (!libdecor_configuration_get_content_size(configuration, frame, &width, &height)) width = height = 0;
    // libdecor_state_new needs a real size, so the default is worked out here and not left to
    // Configure. With scale 2 and width 0 the content is two screen widths wide; a scale of 0
    // counts as 1.
    const int contentWidth = width > 0 ? width : device::kScreenWidth * std::max(1, self->options_.scale);
    const int contentHeight = height > 0 ? height : device::kScreenHeight * std::max(1, self->options_.scale);
    libdecor_state* const state = libdecor_state_new(contentWidth, contentHeight);
    libdecor_frame_commit(frame, state, configuration);
    libdecor_state_free(state);
    self->Configure(contentWidth, contentHeight);
}

void WaylandWindow::DecorClose(libdecor_frame*, void*) { device::HostClose(); }

// libdecor calls this when a change to its frame needs a commit of the main surface to take
// effect; no new picture is attached.
void WaylandWindow::DecorCommit(libdecor_frame*, void* data) { wl_surface_commit(static_cast<WaylandWindow*>(data)->surface_.get()); }

// Needs options_.widget set and a layer shell present, which Open checks first. There is no fall
// back to a toplevel: false here makes Open return null.
bool WaylandWindow::MakeLayerSurface() {
    const WaylandWidget::Start start = WaylandWidget::StartPlace(connection_, logicalWidth_, logicalHeight_);
    const WindowPlace margins = start.margins;
    // On the output named, since the margins are measured from its corner (the compositor would pick
    // the focused one).
    layerSurface_.reset(zwlr_layer_shell_v1_get_layer_surface(connection_.LayerShell(), surface_.get(),
                                                              start.output ? start.output->output.get() : nullptr,
                                                              LayerFor(*options_.widget), kAppId));
    if (!layerSurface_) return false;
    static constexpr zwlr_layer_surface_v1_listener listener = {LayerConfigure, LayerClosed};
    zwlr_layer_surface_v1_add_listener(layerSurface_.get(), &listener, this);
    // Anchored to two adjoining edges, the surface must name its own size; the protocol allows 0
    // only between opposite edges.
    zwlr_layer_surface_v1_set_size(layerSurface_.get(), static_cast<std::uint32_t>(logicalWidth_),
                                   static_cast<std::uint32_t>(logicalHeight_));
    zwlr_layer_surface_v1_set_anchor(layerSurface_.get(),
                                     ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT);
    // The order is top, right, bottom, left, so a place of x 40, y 10 is sent as 10, 0, 0, 40.
    // Margins count only on anchored edges.
    zwlr_layer_surface_v1_set_margin(layerSurface_.get(), margins.y, 0, 0, margins.x);
    // The keyboard only when the user picks the widget, where the compositor knows that mode.
    const bool onDemand = connection_.LayerShellVersion() >= ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_ON_DEMAND_SINCE_VERSION;
    // An older layer shell does not know the on-demand value, so there the widget gets no keyboard
    // at all.
    zwlr_layer_surface_v1_set_keyboard_interactivity(layerSurface_.get(),
                                                     onDemand ? ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_ON_DEMAND
                                                              : ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE);
    // The widget borrows these raw pointers, which is why the destructor drops widget_ before the
    // layer surface and the surface.
    widget_ = std::make_unique<WaylandWidget>(surface_.get(), layerSurface_.get(), nullptr, margins,
                                              start.output ? start.output->monitor : std::string());
    ApplyShape(widget_->Dial());
    return true;
}

// Activation takes two steps: a token is requested here, and ActivationToken uses it when it
// arrives. While one is awaited, further calls do nothing.
void WaylandWindow::Raise() {
    if (!connection_.Activation() || activationToken_) return;
    activationToken_.reset(xdg_activation_v1_get_activation_token(connection_.Activation()));
    if (!activationToken_) return;
    static constexpr xdg_activation_token_v1_listener listener = {ActivationToken};
    xdg_activation_token_v1_add_listener(activationToken_.get(), &listener, this);
    xdg_activation_token_v1_set_surface(activationToken_.get(), surface_.get());
    xdg_activation_token_v1_set_app_id(activationToken_.get(), kAppId);
    // The surface and the app id must be set before this commit, as the token takes no more
    // requests after it.
    xdg_activation_token_v1_commit(activationToken_.get());
}

void WaylandWindow::ActivationToken(void* data, xdg_activation_token_v1*, const char* text) {
    auto* const self = static_cast<WaylandWindow*>(data);
    xdg_activation_v1_activate(self->connection_.Activation(), text, self->surface_.get());
    // A token object serves once; letting it go allows the next Raise to ask again.
    self->activationToken_.reset();
}

// Ends a configure sequence: ToplevelConfigure has already stored the size. The acknowledgement
// must precede the commit made under Configure, which is the one it applies to.
void WaylandWindow::XdgSurfaceConfigure(void* data, xdg_surface* surface, std::uint32_t serial) {
    auto* const self = static_cast<WaylandWindow*>(data);
    xdg_surface_ack_configure(surface, serial);
    self->Configure(self->pendingWidth_, self->pendingHeight_);
}

// Only stores the size, since the sequence is complete at XdgSurfaceConfigure. Each side stands
// alone: 0 by 900 gives our own width and a height of 900.
void WaylandWindow::ToplevelConfigure(void* data, xdg_toplevel*, std::int32_t width, std::int32_t height, wl_array*) {
    auto* const self = static_cast<WaylandWindow*>(data);
    self->pendingWidth_ = std::max(0, width);
    self->pendingHeight_ = std::max(0, height);
}

void WaylandWindow::ToplevelClose(void*, xdg_toplevel*) { device::HostClose(); }

// The size and the serial come in one event here, so nothing is kept pending; a 0 makes Configure
// take our own size.
void WaylandWindow::LayerConfigure(void* data, zwlr_layer_surface_v1* surface, std::uint32_t serial, std::uint32_t width,
                                   std::uint32_t height) {
    auto* const self = static_cast<WaylandWindow*>(data);
    zwlr_layer_surface_v1_ack_configure(surface, serial);
    self->Configure(static_cast<int>(width), static_cast<int>(height));
}

// The compositor has withdrawn the surface; this passes on the same close request as a toplevel's,
// and the objects stay until the destructor.
void WaylandWindow::LayerClosed(void*, zwlr_layer_surface_v1*) { device::HostClose(); }

}  // namespace zubo::host
