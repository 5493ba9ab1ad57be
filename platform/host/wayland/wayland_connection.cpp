/*
 * Connects to the compositor, binds the globals it announces and moves events between the socket
 * and their listeners. Connect makes the registry and waits two round trips, during which Global
 * fills the members and the output listeners fill each WaylandOutput. Afterwards Pump is the
 * regular path: it sends queued requests, waits for the socket or a wake, then dispatches what
 * arrived. Any failure goes through NoteFailure, which sets lost_ for good, and from then on Pump
 * and RoundTrip return false at once.
 */
#include "platform/host/wayland/wayland_connection.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/core/host_wake.h"

namespace zubo::host {

namespace {

// The versions this program speaks; a compositor may offer older ones.
constexpr std::uint32_t kCompositorVersion = 4;  // wl_surface.damage_buffer
constexpr std::uint32_t kShmVersion = 1;
constexpr std::uint32_t kWmBaseVersion = 2;
constexpr std::uint32_t kSeatVersion = 5;
constexpr std::uint32_t kOutputVersion = 4;  // the scale event, and the name a widget's place is kept by
constexpr std::uint32_t kLayerShellVersion = 4;

// Binding a higher version than the compositor offers is a protocol error, so the lower one is
// taken: offered 3 and wanted 4 binds 3. T must be the type that the interface describes, as the
// cast is unchecked.
template <typename T>
T* Bind(wl_registry* registry, std::uint32_t name, const wl_interface& interface, std::uint32_t offered,
        std::uint32_t wanted) {
    return static_cast<T*>(wl_registry_bind(registry, name, &interface, std::min(offered, wanted)));
}

// The pong must carry the ping's serial; a compositor may treat a client that does not answer as
// hung.
void WmBasePing(void*, xdg_wm_base* base, std::uint32_t serial) { xdg_wm_base_pong(base, serial); }
const xdg_wm_base_listener kWmBaseListener = {WmBasePing};

// Empty, but it has to be there: libwayland aborts when an event arrives whose listener entry is
// null.
void OutputGeometry(void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, const char*,
                    const char*, std::int32_t) {}

// An output may announce several modes; only the current one gives its size.
void OutputMode(void* data, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height, std::int32_t) {
    if (!(flags & WL_OUTPUT_MODE_CURRENT)) return;
    auto* const output = static_cast<WaylandOutput*>(data);
    output->width = width;
    output->height = height;
}

void OutputDone(void*, wl_output*) {}

void OutputScale(void* data, wl_output*, std::int32_t factor) { static_cast<WaylandOutput*>(data)->scale = std::max(1, factor); }

void OutputName(void* data, wl_output*, const char* name) { static_cast<WaylandOutput*>(data)->monitor = name ? name : ""; }

void OutputDescription(void*, wl_output*, const char*) {}

const wl_output_listener kOutputListener = {OutputGeometry, OutputMode, OutputDone, OutputScale, OutputName, OutputDescription};

}  // namespace

// Older versions of the protocol have no destroy request, and sending it to such an object would
// be an error. There only the local proxy is freed.
void ReleaseLayerShell(zwlr_layer_shell_v1* shell) {
    if (wl_proxy_get_version(reinterpret_cast<wl_proxy*>(shell)) >= ZWLR_LAYER_SHELL_V1_DESTROY_SINCE_VERSION) {
        zwlr_layer_shell_v1_destroy(shell);
    } else {
        wl_proxy_destroy(reinterpret_cast<wl_proxy*>(shell));
    }
}

std::unique_ptr<WaylandConnection> WaylandConnection::Connect() {
    // libwayland prints a line of its own when it cannot name the socket (after su -, over ssh);
    // only the runner may speak, so such a display is simply not there.
    const char* const name = std::getenv("WAYLAND_DISPLAY");
    const char* const runtime = std::getenv("XDG_RUNTIME_DIR");
    // A relative display name is looked up in XDG_RUNTIME_DIR, an absolute one stands alone. So
    // "wayland-1" needs a runtime directory starting with a slash, while "/tmp/wayland-1" passes
    // without one.
    if (!(name && name[0] == '/') && !(runtime && runtime[0] == '/')) return nullptr;
    wl_display* const display = wl_display_connect(nullptr);
    if (!display) return nullptr;
    // From here the connection owns the display, so each early return below disconnects it.
    std::unique_ptr<WaylandConnection> connection(new WaylandConnection(display));
    // Static because libwayland keeps the pointer to the listener instead of copying it.
    static constexpr wl_registry_listener listener = {Global, GlobalRemove};
    connection->registry_.reset(wl_display_get_registry(display));
    if (!connection->registry_) return nullptr;
    wl_registry_add_listener(connection->registry_.get(), &listener, connection.get());
    // The first round trip brings the globals, the second the outputs' scales and modes.
    if (!connection->RoundTrip() || !connection->RoundTrip()) return nullptr;
    // Only these three are indispensable; the other globals may stay null, and their users have to
    // check.
    if (!connection->compositor_ || !connection->shm_ || !connection->wmBase_) return nullptr;
    return connection;
}

WaylandConnection::WaylandConnection(wl_display* display) : display_(display) {}

// The proxies belong to the display and must go before it is disconnected. Destroying them only
// queues requests, so the flush sends those, unless the connection is already lost.
WaylandConnection::~WaylandConnection() {
    outputs_.clear();
    layerShell_.reset();
    relativePointers_.reset();
    fractionalScale_.reset();
    viewporter_.reset();
    activation_.reset();
    decorations_.reset();
    seat_.reset();
    wmBase_.reset();
    shm_.reset();
    compositor_.reset();
    registry_.reset();
    if (!lost_) wl_display_flush(display_);
    wl_display_disconnect(display_);
}

// Waits at most timeoutMs, or without limit when it is negative, and runs the listeners on this
// thread. Once wl_display_prepare_read succeeds, each way out must either read the events or
// cancel the read.
bool WaylandConnection::Pump(int timeoutMs) {
    if (lost_) return false;
    // Preparing fails while events are still queued, so they are dispatched until the queue is
    // empty.
    while (wl_display_prepare_read(display_) != 0) {
        if (wl_display_dispatch_pending(display_) < 0) return NoteFailure();
    }
    // A full socket takes the rest at the next pump; any other failure is the end of the connection.
    if (wl_display_flush(display_) < 0 && errno != EAGAIN) {
        wl_display_cancel_read(display_);
        return NoteFailure();
    }
    // Until heldUntil_ the socket is left unwatched, so arriving events do not end the wait.
    // Rounding up turns a remaining 0.4 ms into 1 rather than 0, which would end the hold early.
    const long heldMs = std::chrono::ceil<std::chrono::milliseconds>(heldUntil_ - std::chrono::steady_clock::now()).count();
    if (heldMs > 0 && timeoutMs != 0) {
        // With 20 ms held, a timeout of 50 waits 20 here and 30 on the socket below; a timeout of
        // 10 is used up here and returns; a negative one waits 20 here, then without limit. A wake
        // returns at once.
        const int holdMs = static_cast<int>(timeoutMs < 0 ? heldMs : std::min<long>(timeoutMs, heldMs));
        if (device::WaitForHostInput(-1, holdMs).woken || holdMs == timeoutMs) {
            wl_display_cancel_read(display_);
            return wl_display_dispatch_pending(display_) >= 0 || NoteFailure();
        }
        if (timeoutMs > 0) timeoutMs -= holdMs;
    }
    const device::HostWaitResult waited = device::WaitForHostInput(wl_display_get_fd(display_), timeoutMs);
    // Looked at before the hang-up, so that events sent just before the compositor closed are
    // still read.
    if (waited.events & POLLIN) {
        if (wl_display_read_events(display_) < 0) return NoteFailure();
    } else {
        wl_display_cancel_read(display_);
        if (waited.events & (POLLHUP | POLLERR)) return NoteFailure();
    }
    if (wl_display_dispatch_pending(display_) < 0) return NoteFailure();
    return true;
}

// Blocks until the compositor has handled all requests sent so far; listeners run meanwhile.
bool WaylandConnection::RoundTrip() {
    if (lost_) return false;
    if (wl_display_roundtrip(display_) < 0) return NoteFailure();
    return true;
}

// Global only notes the seat's name and version, and the seat is bound at the first call here.
// Later calls return the same one; null means that no seat was announced.
wl_seat* WaylandConnection::BindSeat() {
    if (!seat_ && seatName_ != 0) seat_.reset(Bind<wl_seat>(registry_.get(), seatName_, wl_seat_interface, seatVersion_, kSeatVersion));
    return seat_.get();
}

const WaylandOutput* WaylandConnection::OutputOf(const wl_output* output) const {
    for (const std::unique_ptr<WaylandOutput>& known : outputs_) {
        if (known->output.get() == output) return known.get();
    }
    return nullptr;
}

// Returns false so that callers can note the failure and return in one statement.
bool WaylandConnection::NoteFailure() {
    lost_ = true;
    return false;
}

// For each kind except outputs the first global announced wins and later ones are ignored; every
// output is added. Extensions bound with version 1 use nothing newer.
void WaylandConnection::Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                               std::uint32_t version) {
    auto* const self = static_cast<WaylandConnection*>(data);
    const auto is = [interface](const wl_interface& known) { return std::strcmp(interface, known.name) == 0; };
    if (is(wl_compositor_interface) && !self->compositor_) {
        self->compositor_.reset(Bind<wl_compositor>(registry, name, wl_compositor_interface, version, kCompositorVersion));
    } else if (is(wl_shm_interface) && !self->shm_) {
        self->shm_.reset(Bind<wl_shm>(registry, name, wl_shm_interface, version, kShmVersion));
    } else if (is(xdg_wm_base_interface) && !self->wmBase_) {
        self->wmBase_.reset(Bind<xdg_wm_base>(registry, name, xdg_wm_base_interface, version, kWmBaseVersion));
        xdg_wm_base_add_listener(self->wmBase_.get(), &kWmBaseListener, nullptr);
    } else if (is(wl_seat_interface) && self->seatName_ == 0) {
        self->seatName_ = name;
        self->seatVersion_ = version;
    } else if (is(zxdg_decoration_manager_v1_interface) && !self->decorations_) {
        self->decorations_.reset(
            Bind<zxdg_decoration_manager_v1>(registry, name, zxdg_decoration_manager_v1_interface, version, 1));
    } else if (is(xdg_activation_v1_interface) && !self->activation_) {
        self->activation_.reset(Bind<xdg_activation_v1>(registry, name, xdg_activation_v1_interface, version, 1));
    } else if (is(wp_viewporter_interface) && !self->viewporter_) {
        self->viewporter_.reset(Bind<wp_viewporter>(registry, name, wp_viewporter_interface, version, 1));
    } else if (is(wp_fractional_scale_manager_v1_interface) && !self->fractionalScale_) {
        self->fractionalScale_.reset(Bind<wp_fractional_scale_manager_v1>(registry, name,
                                                                          wp_fractional_scale_manager_v1_interface, version, 1));
    } else if (is(zwp_relative_pointer_manager_v1_interface) && !self->relativePointers_) {
        self->relativePointers_.reset(Bind<zwp_relative_pointer_manager_v1>(
            registry, name, zwp_relative_pointer_manager_v1_interface, version, 1));
    } else if (is(zwlr_layer_shell_v1_interface) && !self->layerShell_) {
        self->layerShell_.reset(
            Bind<zwlr_layer_shell_v1>(registry, name, zwlr_layer_shell_v1_interface, version, kLayerShellVersion));
        // The same minimum that Bind takes, kept to tell which requests may be sent: offered 5
        // gives 4, offered 3 gives 3.
        self->layerShellVersion_ = std::min(version, kLayerShellVersion);
    } else if (is(wl_output_interface)) {
        self->AddOutput(name, version);
    }
}

void WaylandConnection::GlobalRemove(void* data, wl_registry*, std::uint32_t name) {
    auto* const self = static_cast<WaylandConnection*>(data);
    // This frees the WaylandOutput, so a pointer from OutputOf must not be kept across a dispatch.
    // A name that is no output's removes nothing.
    std::erase_if(self->outputs_, [name](const std::unique_ptr<WaylandOutput>& output) { return output->name == name; });
}

void WaylandConnection::AddOutput(std::uint32_t name, std::uint32_t version) {
    auto output = std::make_unique<WaylandOutput>();
    output->name = name;
    output->output.reset(Bind<wl_output>(registry_.get(), name, wl_output_interface, version, kOutputVersion));
    if (!output->output) return;
    // The listener holds the address of the heap object, which stays put when the list moves its
    // pointers.
    wl_output_add_listener(output->output.get(), &kOutputListener, output.get());
    outputs_.push_back(std::move(output));
}

}  // namespace zubo::host
