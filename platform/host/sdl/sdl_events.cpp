#include "platform/host/sdl/sdl_events.h"

#include "platform/core/host_input.h"
#include "platform/host/sdl/sdl_fullscreen_request.h"
#include "platform/host/sdl/sdl_keys.h"

namespace zubo::host {

namespace {

// A button press this soon after the window got the keyboard focus is the click that raised it.
constexpr Uint32 kRaisingClickMs = 150;

}  // namespace

SdlEvents::SdlEvents(SdlWindow& window)
    : window_(window),
      wait_(window.Handle()),
      inputFocused_((SDL_GetWindowFlags(window.Handle()) & SDL_WINDOW_INPUT_FOCUS) != 0) {
    // A widget keeps its shape and size; a window follows the window manager's fullscreen.
    if (!window.Widget()) WatchFullscreenRequests(window.Handle());
}

void SdlEvents::Poll(int timeoutMs) {
    if (!wait_.Wait(timeoutMs)) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
    wait_.Flush();
}

void SdlEvents::Handle(const SDL_Event& event) {
    if (SdlWidget* const widget = window_.Widget(); widget && widget->HandleDrag(event)) return;
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: HandleKey(event.key); break;
        case SDL_MOUSEBUTTONDOWN: HandleButtonDown(event.button); break;
        case SDL_MOUSEBUTTONUP: HandleButtonUp(event.button); break;
        case SDL_MOUSEMOTION: HandleMotion(event.motion); break;
        case SDL_FINGERDOWN: HandleFingerDown(event.tfinger); break;
        case SDL_FINGERUP: HandleFingerUp(event.tfinger); break;
        case SDL_FINGERMOTION: HandleFingerMotion(event.tfinger); break;
        case SDL_WINDOWEVENT: HandleWindowEvent(event.window); break;
        case SDL_SYSWMEVENT: HandleSystemEvent(*event.syswm.msg); break;
        case SDL_QUIT: device::HostClose(); break;
        default: break;
    }
}

void SdlEvents::HandleKey(const SDL_KeyboardEvent& key) {
    if (key.repeat) return;
    const bool down = key.type == SDL_KEYDOWN;
    if (down && ClosesWindow(key.keysym.sym, key.keysym.mod)) {
        device::HostClose();
        return;
    }
    keys_.Change(DeviceKeyFor(key.keysym.sym), down);
}

void SdlEvents::HandleButtonDown(const SDL_MouseButtonEvent& button) {
    if (button.button != SDL_BUTTON_LEFT || button.which == SDL_TOUCH_MOUSEID || stylusFinger_) return;
    if (IsRaisingClick(button.timestamp)) {
        lastDownDelivered_ = false;
        return;
    }
    DevicePoint point{};
    if (!WindowToDevice(window_.Placement(), button.x, button.y, point)) {
        lastDownDelivered_ = false;
        return;
    }
    // A double click follows a delivered click, as the device's own sequence down, up, double, up.
    if (button.clicks % 2 == 0 && lastDownDelivered_) {
        device::HostStylusDoubleClick(point.x, point.y);
    } else {
        device::HostStylusDown(point.x, point.y);
    }
    stylusDown_ = true;
    lastDownDelivered_ = true;
    stylus_ = point;
}

bool SdlEvents::IsRaisingClick(Uint32 timestamp) {
    if (!inputFocused_) {
        // Without a window manager nobody else gives the window the focus on a click.
        SDL_RaiseWindow(window_.Handle());
        SDL_SetWindowInputFocus(window_.Handle());
        return true;
    }
    return timestamp - inputFocusedAt_ < kRaisingClickMs;
}

void SdlEvents::HandleButtonUp(const SDL_MouseButtonEvent& button) {
    if (button.button != SDL_BUTTON_LEFT || !stylusDown_ || stylusFinger_) return;
    stylus_ = WindowToDeviceClamped(window_.Placement(), button.x, button.y);
    stylusDown_ = false;
    device::HostStylusUp(stylus_.x, stylus_.y);
}

void SdlEvents::HandleMotion(const SDL_MouseMotionEvent& motion) {
    if (!stylusDown_ || stylusFinger_) return;
    const DevicePoint point = WindowToDeviceClamped(window_.Placement(), motion.x, motion.y);
    if (point.x == stylus_.x && point.y == stylus_.y) return;
    stylus_ = point;
    device::HostStylusMove(point.x, point.y);
}

// One finger is the stylus: a second one, or a finger while the mouse holds the stylus, does nothing.
void SdlEvents::HandleFingerDown(const SDL_TouchFingerEvent& finger) {
    if (stylusDown_) return;
    // A tap that raised the window is no tap, as a click; nor does a double tap follow a click.
    lastDownDelivered_ = false;
    if (IsRaisingClick(finger.timestamp)) return;
    const SDL_Point at = FingerInWindow(finger);
    DevicePoint point{};
    if (!WindowToDevice(window_.Placement(), at.x, at.y, point)) return;
    device::HostStylusDown(point.x, point.y);
    stylusDown_ = true;
    stylusFinger_ = finger.fingerId;
    stylus_ = point;
}

void SdlEvents::HandleFingerUp(const SDL_TouchFingerEvent& finger) {
    if (!stylusFinger_ || *stylusFinger_ != finger.fingerId) return;
    const SDL_Point at = FingerInWindow(finger);
    stylus_ = WindowToDeviceClamped(window_.Placement(), at.x, at.y);
    stylusDown_ = false;
    stylusFinger_.reset();
    device::HostStylusUp(stylus_.x, stylus_.y);
}

void SdlEvents::HandleFingerMotion(const SDL_TouchFingerEvent& finger) {
    if (!stylusFinger_ || *stylusFinger_ != finger.fingerId) return;
    const SDL_Point at = FingerInWindow(finger);
    const DevicePoint point = WindowToDeviceClamped(window_.Placement(), at.x, at.y);
    if (point.x == stylus_.x && point.y == stylus_.y) return;
    stylus_ = point;
    device::HostStylusMove(point.x, point.y);
}

SDL_Point SdlEvents::FingerInWindow(const SDL_TouchFingerEvent& finger) const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_.Handle(), &width, &height);
    return {static_cast<int>(finger.x * static_cast<float>(width)),
            static_cast<int>(finger.y * static_cast<float>(height))};
}

void SdlEvents::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: SetDeviceFocus(false); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: SetDeviceFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            inputFocused_ = true;
            inputFocusedAt_ = event.timestamp;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST: inputFocused_ = false; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            window_.UpdatePlacement();
            window_.Repaint();
            break;
        case SDL_WINDOWEVENT_EXPOSED: window_.Repaint(); break;
        case SDL_WINDOWEVENT_CLOSE: device::HostClose(); break;
        default: break;
    }
}

// A widget follows the compositor's end. The window manager made a plain window fullscreen, or ended
// that: SDL is asked for the same, so that the window's size follows and the screen shows
// letterboxed in it as with --fullscreen.
void SdlEvents::HandleSystemEvent(const SDL_SysWMmsg& message) {
    if (SdlWidget* const widget = window_.Widget()) {
        // Drawn anew without the alpha that no compositor blends any more.
        if (widget->HandleSystemEvent(message, window_.Placement())) {
            window_.UpdatePlacement();
            window_.Repaint();
        }
        return;
    }
    const std::optional<bool> fullscreen = FullscreenStateIn(message, window_.Handle());
    if (!fullscreen) return;
    const bool isFullscreen = (SDL_GetWindowFlags(window_.Handle()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (*fullscreen != isFullscreen) SDL_SetWindowFullscreen(window_.Handle(), *fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// The device window loses the focus only when the host window cannot be seen.
void SdlEvents::SetDeviceFocus(bool focused) {
    if (focused == deviceFocused_) return;
    deviceFocused_ = focused;
    if (!focused && stylusDown_) {
        stylusDown_ = false;
        stylusFinger_.reset();
        device::HostStylusUp(stylus_.x, stylus_.y);
    }
    device::HostFocus(focused);
}

}  // namespace zubo::host
