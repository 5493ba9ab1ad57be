#include "platform/host/sdl/sdl_backend.h"

#include <SDL.h>

#include <memory>

#include "platform/core/device.h"
#include "platform/core/device_object.h"
#include "platform/core/host_input.h"
#include "platform/core/host_wake.h"
#include "platform/host/sdl/sdl_audio.h"
#include "platform/host/sdl/sdl_display_loss.h"
#include "platform/host/sdl/sdl_events.h"
#include "platform/host/sdl/sdl_quit.h"
#include "platform/host/sdl/sdl_window.h"
#include "platform/host/sdl/sdl_window_properties.h"
#include "platform/host/sdl/sdl_x11_screens.h"

namespace zubo::host {

namespace {

// SDL's video subsystem with the one window, from open() to close().
class SdlSession {
public:
    [[nodiscard]] static std::unique_ptr<SdlSession> Start() {
        const device::Settings& settings = device::CurrentSettings();
        ConfigureHints(settings.widget);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
        if (!ShowsAnything()) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            QuitSdlWhenUnused();
            return nullptr;
        }
        UseNativeSurfaceOnX11();
        const std::unique_ptr<X11Screens> screens = IsX11() ? X11Screens::Open() : nullptr;
        int scale = settings.scale;
        if (settings.scaleFollowsMonitor && screens) {
            if (const std::optional<double> dpi = screens->ResourceDpi()) scale = ScaleForDpi(*dpi);
        }
        std::optional<WidgetStyle> widget;
        if (settings.widget) widget = WidgetStyle{settings.layer, settings.clickThrough, UseAlphaVisual(screens.get())};
        std::unique_ptr<SdlWindow> window = SdlWindow::Open(scale, settings.fullscreen, settings.format, widget);
        SDL_ResetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID);
        if (!window) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            QuitSdlWhenUnused();
            return nullptr;
        }
        SetX11WindowProperties(window->Handle(), settings.opacity);
        WatchX11Connection(window->Handle());
        return std::unique_ptr<SdlSession>(new SdlSession(std::move(window)));
    }

    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    ~SdlSession() {
        window_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        QuitSdlWhenUnused();
    }

    SdlWindow& Window() { return *window_; }
    SdlEvents& Events() { return events_; }

private:
    explicit SdlSession(std::unique_ptr<SdlWindow> window) : window_(std::move(window)), events_(*window_) {}

    static void ConfigureHints(bool widget) {
        // SDL is this program's X11 window: Wayland has a backend of its own, without SDL's EGL.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
        // The runner handles the signals, and closing the window is a WM_CLOSE, not a quit of its own.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        // A click that only brings the window to the front must not become a tap (SdlEvents drops it
        // itself too). A widget needs that press: the window manager may focus it only then, and the
        // right button's drag starts with it.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, widget ? "1" : "0");
        // A finger is the stylus by its own events, not by the mouse clicks SDL would make of them.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        // A desktop clock must not turn the screen saver off.
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    }

    // Without a display SDL falls back to drivers whose window nobody sees; then there is no window.
    static bool ShowsAnything() {
        const char* const driver = SDL_GetCurrentVideoDriver();
        return driver && SDL_strcmp(driver, "offscreen") != 0 && SDL_strcmp(driver, "dummy") != 0;
    }

    // On X11 the window's surface lives in shared memory with the X server, where a GL renderer behind
    // it would cost far more at each present than the copy it saves; other drivers keep SDL's choice,
    // since some of them have no surface of their own.
    static void UseNativeSurfaceOnX11() {
        if (IsX11()) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }

    static bool IsX11() {
        const char* const driver = SDL_GetCurrentVideoDriver();
        return driver && SDL_strcmp(driver, "x11") == 0;
    }

    // Where a compositor blends windows, the widget's window gets a visual with alpha: its edge is
    // the face's own, and the compositor's shadow follows it instead of filling the box.
    static bool UseAlphaVisual(const X11Screens* screens) {
        const std::optional<unsigned long> visual = screens ? screens->CompositedVisual() : std::nullopt;
        if (!visual) return false;
        SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, std::to_string(*visual).c_str());
        return true;
    }

    std::unique_ptr<SdlWindow> window_;
    SdlEvents events_;
};

// The backend's context: the window while it is open, and the audio device.
struct SdlHost {
    std::unique_ptr<SdlSession> session;
    SdlAudio audio;
};

SdlHost& HostOf(void* context) { return *static_cast<SdlHost*>(context); }

// The session, while its display is still there.
SdlSession* LiveSession(void* context) { return X11ConnectionLost() ? nullptr : HostOf(context).session.get(); }

// Ending a session whose X server went away would wait on the dead connection for ever: it is left
// as it is, still reachable, until the process ends.
SdlSession* g_abandoned = nullptr;

void AbandonSession(SdlHost& host) { g_abandoned = host.session.release(); }

bool Open(void* context) {
    SdlHost& host = HostOf(context);
    if (host.session) return true;
    host.session = SdlSession::Start();
    if (!host.session) return false;
    device::UseVirtualTime(false);
    return true;
}

void Close(void* context) {
    SdlHost& host = HostOf(context);
    host.audio.Abandon();
    if (X11ConnectionLost()) {
        AbandonSession(host);
    } else {
        host.session.reset();
    }
}

bool Present(void* context, const std::uint16_t* screen) {
    if (SdlSession* const session = LiveSession(context)) session->Window().Present(screen);
    return !X11ConnectionLost();
}

void PollEvents(void* context, int timeoutMs) {
    if (X11ConnectionLost()) {
        // The device closes, and the wait stays a wait rather than a spin.
        device::HostDisplayLost();
        device::WaitForHostInput(-1, timeoutMs);
        return;
    }
    SdlHost& host = HostOf(context);
    host.audio.EndWhenQuiet();
    SdlSession* const session = host.session.get();
    if (!session) return;
    session->Events().Poll(timeoutMs);
    if (X11ConnectionLost()) device::HostDisplayLost();
}

void Raise(void* context) {
    if (SdlSession* const session = LiveSession(context)) session->Window().Raise();
}

void MoveWindow(void* context, int x, int y) {
    if (SdlSession* const session = LiveSession(context)) session->Window().MoveTo(x, y);
}

bool PlaySamples(void* context, const std::int16_t* samples, std::size_t count, int sampleRate) {
    return HostOf(context).audio.Play(samples, count, sampleRate);
}

void StopSamples(void* context) { HostOf(context).audio.Stop(); }

void MessageBox(void* context, const char* caption, const char* text) {
    if (X11ConnectionLost()) return;
    SdlSession* const session = HostOf(context).session.get();
    SDL_Window* const parent = session ? session->Window().Handle() : nullptr;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption, text, parent);
}

void* Context(device::Device& device) { return &device.Part<SdlHost>(device::DevicePart::SdlHost); }

const Backend kSdl = {"sdl", Context, Open, Close, Present, PollEvents, Raise, PlaySamples, StopSamples, MessageBox, true, MoveWindow};

}  // namespace

const Backend& SdlBackend() { return kSdl; }

}  // namespace zubo::host
