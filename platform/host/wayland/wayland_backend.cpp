/*
 * Joins the Wayland connection, window and input into one session and offers it to the host
 * through a Backend table. The table's functions reach the WaylandHost of their device through the
 * context pointer; its session exists from a successful Open until Close. After the connection is
 * lost the session object stays, but Present fails and PollEvents reports the lost display at each
 * call. Sound and message boxes go through SDL and need no session.
 */
#include "platform/host/wayland/wayland_backend.h"

#include <SDL.h>

#include <memory>

#include "platform/core/device.h"
#include "platform/core/device_object.h"
#include "platform/core/host_input.h"
#include "platform/core/host_wake.h"
#include "platform/host/sdl/sdl_audio.h"
#include "platform/host/wayland/wayland_connection.h"
#include "platform/host/wayland/wayland_input.h"
#include "platform/host/wayland/wayland_widget.h"
#include "platform/host/wayland/wayland_window.h"

namespace zubo::host {

namespace {

// The connection with the one window and its input, from open() to close().
struct WaylandSession {
    std::unique_ptr<WaylandConnection> connection;
    std::unique_ptr<WaylandWindow> window;
    std::unique_ptr<WaylandInput> input;

    // The input was given the window's pointer and both were made from the connection, so the
    // connection must go last.
    ~WaylandSession() {
        input.reset();
        window.reset();
        connection.reset();
    }
};

// The backend's context: the session while it is open, and the audio device.
struct WaylandHost {
    std::unique_ptr<WaylandSession> session;
    SdlAudio audio;
    std::string widgetShortfall;
};

WaylandHost& HostOf(void* context) { return *static_cast<WaylandHost*>(context); }

// Builds the session in a local pointer: an early null return destroys whatever was made so far,
// and Open then finds no session.
std::unique_ptr<WaylandSession> StartSession(WaylandHost& host) {
    auto session = std::make_unique<WaylandSession>();
    session->connection = WaylandConnection::Connect();
    if (!session->connection) return nullptr;
    const device::Settings& settings = device::CurrentSettings();
    WaylandWindowOptions options;
    options.scale = settings.scale;
    options.fullscreen = settings.fullscreen;
    options.format = settings.format;
    if (settings.widget) options.widget = settings.layer;
    session->input = std::make_unique<WaylandInput>(*session->connection);
    session->window = WaylandWindow::Open(*session->connection, options);
    if (!session->window) return nullptr;
    // The input is made before the window exists, so it gets the window only now.
    session->input->SetWindow(session->window.get());
    if (settings.widget && !session->connection->LayerShell()) {
        host.widgetShortfall = "the compositor has no layer shell: the widget is a plain window, neither above nor below "
                               "the others, and keeps no place";
    }
    return session;
}

// The session, while its compositor is still there.
WaylandSession* LiveSession(void* context) {
    WaylandSession* const session = HostOf(context).session.get();
    return session && !session->connection->Lost() ? session : nullptr;
}

bool Open(void* context) {
    WaylandHost& host = HostOf(context);
    // Opening twice keeps the running session and its window.
    if (host.session) return true;
    host.session = StartSession(host);
    if (!host.session) return false;
    device::UseVirtualTime(false);
    return true;
}

void Close(void* context) { HostOf(context).session.reset(); }

bool Present(void* context, const std::uint16_t* screen) {
    WaylandSession* const session = LiveSession(context);
    if (!session) return false;
    session->window->Present(screen);
    // Asked again after drawing: if the connection was lost meanwhile, the picture does not count
    // as shown.
    return !session->connection->Lost();
}

void PollEvents(void* context, int timeoutMs) {
    WaylandSession* const session = HostOf(context).session.get();
    if (!session) return;
    if (session->connection->Lost()) {
        // The device closes, and the wait stays a wait rather than a spin.
        device::HostDisplayLost();
        // With -1 there is no socket to watch, so the dead connection cannot end the wait at once.
        device::WaitForHostInput(-1, timeoutMs);
        return;
    }
    // Pump fails when the connection breaks during this call; later calls take the branch above.
    if (!session->connection->Pump(timeoutMs)) {
        device::HostDisplayLost();
        return;
    }
    // Drawing follows the pump, whose dispatched events may have released a buffer.
    session->window->DrawIfReady();
    session->window->CheckShown();
}

void Raise(void* context) {
    if (WaylandSession* const session = LiveSession(context)) session->window->Raise();
}

void MoveWindow(void* context, int x, int y) {
    WaylandSession* const session = LiveSession(context);
    if (!session) return;
    // Only a widget can be placed; for a plain window the request is dropped.
    if (WaylandWidget* const widget = session->window->Widget()) widget->Place(x, y);
}

bool PlaySamples(void* context, const std::int16_t* samples, std::size_t count, int sampleRate) {
    return HostOf(context).audio.Play(samples, count, sampleRate);
}

void StopSamples(void* context) { HostOf(context).audio.Stop(); }

// A toolkit's message box would cost more than the whole window; SDL shows one without its video.
void MessageBox(void*, const char* caption, const char* text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption, text, nullptr);
}

void* Context(device::Device& device) { return &device.Part<WaylandHost>(device::DevicePart::WaylandHost); }

// Filled by position, so the order here must follow the fields of Backend.
const Backend kWayland = {"wayland", Context,     Open,        Close,      Present, PollEvents,
                          Raise,     PlaySamples, StopSamples, MessageBox, true,       MoveWindow};

}  // namespace

const Backend& WaylandBackend() { return kWayland; }

// Needs no open session: the text lies in WaylandHost, beside the session, and so outlives it.
std::string WaylandWidgetShortfall() { return HostOf(Context(device::CurrentDevice())).widgetShortfall; }

}  // namespace zubo::host
