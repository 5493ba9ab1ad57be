#pragma once
// Host events of the SDL window turned into device input.
#include <SDL.h>

#include <cstdint>
#include <optional>

#include "platform/host/sdl/sdl_event_wait.h"
#include "platform/host/sdl/sdl_window.h"
#include "platform/host/window/window_key_holds.h"

namespace zubo::host {

class SdlEvents {
public:
    explicit SdlEvents(SdlWindow& window);

    // Handles every waiting event, first waiting up to timeoutMs for one when timeoutMs > 0.
    void Poll(int timeoutMs);
    void Handle(const SDL_Event& event);

private:
    void HandleKey(const SDL_KeyboardEvent& key);
    void HandleButtonDown(const SDL_MouseButtonEvent& button);
    void HandleButtonUp(const SDL_MouseButtonEvent& button);
    void HandleMotion(const SDL_MouseMotionEvent& motion);
    void HandleFingerDown(const SDL_TouchFingerEvent& finger);
    void HandleFingerUp(const SDL_TouchFingerEvent& finger);
    void HandleFingerMotion(const SDL_TouchFingerEvent& finger);
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void HandleSystemEvent(const SDL_SysWMmsg& message);
    void SetDeviceFocus(bool focused);
    bool IsRaisingClick(Uint32 timestamp);
    // Where a finger touches, in window pixels (SDL gives fractions of the window's size).
    SDL_Point FingerInWindow(const SDL_TouchFingerEvent& finger) const;

    SdlWindow& window_;
    SdlEventWait wait_;
    WindowKeyHolds keys_;
    bool deviceFocused_ = true;
    bool inputFocused_ = false;
    Uint32 inputFocusedAt_ = 0;
    bool stylusDown_ = false;
    std::optional<SDL_FingerID> stylusFinger_;  // the finger that holds the stylus down; none for the mouse
    bool lastDownDelivered_ = false;
    DevicePoint stylus_{0, 0};
};

}  // namespace zubo::host
