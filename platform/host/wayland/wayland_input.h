#pragma once
// The seat's keyboard, pointer and touch turned into device input: keys through xkbcommon with the
// same map as the SDL window, the left button and the first finger as the stylus, the right button
// as the widget's drag.
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <chrono>
#include <cstdint>
#include <optional>

#include "platform/host/wayland/wayland_connection.h"
#include "platform/host/wayland/wayland_owned.h"
#include "platform/host/wayland/wayland_window.h"
#include "platform/host/window/window_key_holds.h"

namespace zubo::host {

class WaylandInput {
public:
    // Takes the seat before the window opens, so that the keyboard focus the new window gets is seen.
    explicit WaylandInput(WaylandConnection& connection);
    WaylandInput(const WaylandInput&) = delete;
    WaylandInput& operator=(const WaylandInput&) = delete;
    ~WaylandInput();

    // The window that input goes to, once it is open; until then, pointer and keys are not taken.
    void SetWindow(WaylandWindow* window) { window_ = window; }

private:
    static void Capabilities(void* data, wl_seat* seat, std::uint32_t capabilities);
    static void SeatName(void* data, wl_seat* seat, const char* name);

    static void Keymap(void* data, wl_keyboard* keyboard, std::uint32_t format, std::int32_t fd, std::uint32_t size);
    static void KeyboardEnter(void* data, wl_keyboard* keyboard, std::uint32_t serial, wl_surface* surface, wl_array* keys);
    static void KeyboardLeave(void* data, wl_keyboard* keyboard, std::uint32_t serial, wl_surface* surface);
    static void Key(void* data, wl_keyboard* keyboard, std::uint32_t serial, std::uint32_t time, std::uint32_t key,
                    std::uint32_t state);
    static void Modifiers(void* data, wl_keyboard* keyboard, std::uint32_t serial, std::uint32_t depressed,
                          std::uint32_t latched, std::uint32_t locked, std::uint32_t group);
    static void RepeatInfo(void* data, wl_keyboard* keyboard, std::int32_t rate, std::int32_t delay);

    static void PointerEnter(void* data, wl_pointer* pointer, std::uint32_t serial, wl_surface* surface, wl_fixed_t x,
                             wl_fixed_t y);
    static void PointerLeave(void* data, wl_pointer* pointer, std::uint32_t serial, wl_surface* surface);
    static void PointerMotion(void* data, wl_pointer* pointer, std::uint32_t time, wl_fixed_t x, wl_fixed_t y);
    static void PointerButton(void* data, wl_pointer* pointer, std::uint32_t serial, std::uint32_t time,
                              std::uint32_t button, std::uint32_t state);

    static void RelativeMotion(void* data, zwp_relative_pointer_v1* pointer, std::uint32_t timeHigh, std::uint32_t timeLow,
                               wl_fixed_t dx, wl_fixed_t dy, wl_fixed_t dxUnaccelerated, wl_fixed_t dyUnaccelerated);

    static void TouchDown(void* data, wl_touch* touch, std::uint32_t serial, std::uint32_t time, wl_surface* surface,
                          std::int32_t id, wl_fixed_t x, wl_fixed_t y);
    static void TouchUp(void* data, wl_touch* touch, std::uint32_t serial, std::uint32_t time, std::int32_t id);
    static void TouchMotion(void* data, wl_touch* touch, std::uint32_t time, std::int32_t id, wl_fixed_t x, wl_fixed_t y);
    static void TouchCancel(void* data, wl_touch* touch);

    void HandleKey(xkb_keysym_t symbol, bool down);
    void ReleaseKeys();
    void StylusDown(double x, double y, bool fromPointer);
    void StylusMove(double x, double y);
    void StylusUp(double x, double y);
    bool IsRaisingClick() const;

    WaylandConnection& connection_;
    WaylandWindow* window_ = nullptr;
    WaylandOwned<wl_keyboard> keyboard_;
    WaylandOwned<wl_pointer> pointer_;
    WaylandOwned<zwp_relative_pointer_v1> relativePointer_;  // the pointer's motion, for the widget's drag
    WaylandOwned<wl_touch> touch_;
    WaylandOwned<xkb_context> xkb_;
    WaylandOwned<xkb_keymap> keymap_;
    WaylandOwned<xkb_state> keyState_;
    WindowKeyHolds keys_;
    bool keyboardFocused_ = false;
    std::chrono::steady_clock::time_point keyboardFocusedAt_{};
    double pointerX_ = 0;  // where the pointer is on the surface, in surface units
    double pointerY_ = 0;
    bool pointerInside_ = false;
    bool stylusDown_ = false;
    std::optional<std::int32_t> stylusFinger_;  // the touch point that holds the stylus; none for the pointer
    DevicePoint stylus_{0, 0};
    // The last press that reached the device, which a second one soon after and near it makes a double click.
    struct Press {
        std::chrono::steady_clock::time_point at;
        double x;
        double y;
    };
    std::optional<Press> lastPress_;
};

}  // namespace zubo::host
