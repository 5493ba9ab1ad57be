/*
 * Seat events arrive in static callbacks that get this object back through their data pointer, and
 * leave as calls to the device host. The seat's capabilities create and drop the keyboard, pointer
 * and touch proxies. Key events are looked up in the keymap the compositor sent and go through
 * keys_, which releases what is held when the focus goes. Pointer and touch share a single stylus:
 * stylusDown_ says that it is down, and stylusFinger_ is set only while a finger holds it, which
 * is how each source ignores the other. Until a window is set, keys, presses and moves reach
 * nothing.
 */
#include "platform/host/wayland/wayland_input.h"

#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>

#include "platform/core/host_input.h"
#include "platform/files/unique_fd.h"
#include "platform/host/wayland/wayland_keys.h"

namespace zubo::host {

namespace {

// A press this soon after the window got the keyboard is the click that picked the window.
constexpr std::chrono::milliseconds kRaisingClick{150};
// A second press this soon and this near (in surface units) after one is a double click, as SDL counts them.
constexpr std::chrono::milliseconds kDoubleClickTime{500};
constexpr double kDoubleClickRadius = 32;

}  // namespace

WaylandInput::WaylandInput(WaylandConnection& connection)
    : connection_(connection), xkb_(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {
    // libwayland keeps the pointer to a listener, not a copy, so this one and those below are
    // static. It is added right after the bind because the seat reports its capabilities at once;
    // without a seat no device is ever created.
    static constexpr wl_seat_listener listener = {Capabilities, SeatName};
    if (wl_seat* const seat = connection.BindSeat()) wl_seat_add_listener(seat, &listener, this);
}

WaylandInput::~WaylandInput() {
    // The device proxies go before the key state and keymap that the keyboard's callbacks use, and
    // the relative pointer goes before the pointer it was made from.
    touch_.reset();
    relativePointer_.reset();
    pointer_.reset();
    keyboard_.reset();
    keyState_.reset();
    keymap_.reset();
}

// Runs again whenever the seat gains or loses a device, with the full set each time. A proxy is
// therefore made only when it is not there yet, and dropped only when its bit is gone.
void WaylandInput::Capabilities(void* data, wl_seat* seat, std::uint32_t capabilities) {
    auto* const self = static_cast<WaylandInput*>(data);
    if ((capabilities & WL_SEAT_CAPABILITY_KEYBOARD) && !self->keyboard_) {
        static constexpr wl_keyboard_listener listener = {
            Keymap, KeyboardEnter, KeyboardLeave, Key, Modifiers, RepeatInfo};
        self->keyboard_.reset(wl_seat_get_keyboard(seat));
        if (self->keyboard_) wl_keyboard_add_listener(self->keyboard_.get(), &listener, self);
    } else if (!(capabilities & WL_SEAT_CAPABILITY_KEYBOARD) && self->keyboard_) {
        // Must come before the proxy goes: no leave or key release can arrive through it
        // afterwards.
        self->ReleaseKeys();
        self->keyboard_.reset();
    }
    if ((capabilities & WL_SEAT_CAPABILITY_POINTER) && !self->pointer_) {
        // The wheel events are ignored, but their handlers must exist, since libwayland aborts
        // when an event arrives for a null one.
        static constexpr wl_pointer_listener listener = {
            .enter = PointerEnter,
            .leave = PointerLeave,
            .motion = PointerMotion,
            .button = PointerButton,
            .axis = [](void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {},
            .frame = [](void*, wl_pointer*) {},
            .axis_source = [](void*, wl_pointer*, std::uint32_t) {},
            .axis_stop = [](void*, wl_pointer*, std::uint32_t, std::uint32_t) {},
            .axis_discrete = [](void*, wl_pointer*, std::uint32_t, std::int32_t) {},
            // Bound at version 5: the high-resolution wheel of version 8 never comes.
            .axis_value120 = nullptr,
        };
        self->pointer_.reset(wl_seat_get_pointer(seat));
        if (self->pointer_) wl_pointer_add_listener(self->pointer_.get(), &listener, self);
        // The relative pointer is an optional extension. Without it PointerMotion moves a dragged
        // widget instead.
        if (self->pointer_ && self->connection_.RelativePointers()) {
            static constexpr zwp_relative_pointer_v1_listener relativeListener = {RelativeMotion};
            self->relativePointer_.reset(
                zwp_relative_pointer_manager_v1_get_relative_pointer(self->connection_.RelativePointers(), self->pointer_.get()));
            if (self->relativePointer_) {
                zwp_relative_pointer_v1_add_listener(self->relativePointer_.get(), &relativeListener, self);
            }
        }
    } else if (!(capabilities & WL_SEAT_CAPABILITY_POINTER) && self->pointer_) {
        self->relativePointer_.reset();
        self->pointer_.reset();
    }
    if ((capabilities & WL_SEAT_CAPABILITY_TOUCH) && !self->touch_) {
        static constexpr wl_touch_listener listener = {
            .down = TouchDown,
            .up = TouchUp,
            .motion = TouchMotion,
            .frame = [](void*, wl_touch*) {},
            .cancel = TouchCancel,
            .shape = [](void*, wl_touch*, std::int32_t, wl_fixed_t, wl_fixed_t) {},
            .orientation = [](void*, wl_touch*, std::int32_t, wl_fixed_t) {},
        };
        self->touch_.reset(wl_seat_get_touch(seat));
        if (self->touch_) wl_touch_add_listener(self->touch_.get(), &listener, self);
    } else if (!(capabilities & WL_SEAT_CAPABILITY_TOUCH) && self->touch_) {
        self->touch_.reset();
    }
}

void WaylandInput::SeatName(void*, wl_seat*, const char*) {}

void WaylandInput::Keymap(void* data, wl_keyboard*, std::uint32_t format, std::int32_t fd, std::uint32_t size) {
    auto* const self = static_cast<WaylandInput*>(data);
    // The descriptor is ours from here on, so it is closed on every return, the early ones
    // included. The mapping does not need it to stay open.
    const device::UniqueFd owned(fd);
    // An empty keymap has to be turned away here, as size - 1 below would wrap around.
    if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 || !self->xkb_ || size == 0) return;
    void* const text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (text == MAP_FAILED) return;
    // The text ends in a NUL within size; the length given leaves it out.
    xkb_keymap* const keymap = xkb_keymap_new_from_buffer(self->xkb_.get(), static_cast<const char*>(text), size - 1,
                                                          XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    munmap(text, size);
    if (!keymap) return;
    // Reached only with a compiled keymap, so a bad one leaves the previous pair in use. The old
    // state holds its own reference to the old keymap, which makes this order fine. The new state
    // has no modifiers set until the next Modifiers event.
    self->keymap_.reset(keymap);
    self->keyState_.reset(xkb_state_new(keymap));
}

// The time noted here lets IsRaisingClick recognise the click that brought the focus. The keys
// already held on entry are not passed on, so the device sees no press for them.
void WaylandInput::KeyboardEnter(void* data, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {
    auto* const self = static_cast<WaylandInput*>(data);
    self->keyboardFocused_ = true;
    self->keyboardFocusedAt_ = std::chrono::steady_clock::now();
}

void WaylandInput::KeyboardLeave(void* data, wl_keyboard*, std::uint32_t, wl_surface*) {
    auto* const self = static_cast<WaylandInput*>(data);
    self->keyboardFocused_ = false;
    self->ReleaseKeys();
}

void WaylandInput::Key(void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t key, std::uint32_t state) {
    auto* const self = static_cast<WaylandInput*>(data);
    if (!self->keymap_ || !self->keyState_ || !self->window_) return;
    // XKB numbers keys 8 above the kernel's codes.
    const xkb_keycode_t code = key + 8;
    // The key's first level, as SDL names keys: Shift+1 is still the key 1.
    const xkb_layout_index_t layout = xkb_state_key_get_layout(self->keyState_.get(), code);
    // The symbols belong to the keymap and are not freed here. As an example, the kernel's code 2
    // becomes 10, whose first level on a US layout is XKB_KEY_1, with or without Shift. A key with
    // no symbol at that level is dropped.
    const xkb_keysym_t* symbols = nullptr;
    const int count = xkb_keymap_key_get_syms_by_level(self->keymap_.get(), code, layout, 0, &symbols);
    if (count < 1) return;
    self->HandleKey(symbols[0], state == WL_KEYBOARD_KEY_STATE_PRESSED);
}

void WaylandInput::Modifiers(void* data, wl_keyboard*, std::uint32_t, std::uint32_t depressed, std::uint32_t latched,
                             std::uint32_t locked, std::uint32_t group) {
    auto* const self = static_cast<WaylandInput*>(data);
    // The compositor sends one effective layout, so it goes in as the locked one and the other two
    // stay 0. The state is fed by these masks alone, never by single key presses, which would
    // count modifiers twice.
    if (self->keyState_) xkb_state_update_mask(self->keyState_.get(), depressed, latched, locked, 0, 0, group);
}

// This class makes no repeats of its own, so a held key is one press and one release.
void WaylandInput::RepeatInfo(void*, wl_keyboard*, std::int32_t, std::int32_t) {}

void WaylandInput::HandleKey(xkb_keysym_t symbol, bool down) {
    // The query gives 1 when Ctrl is active, 0 when it is not and -1 when the keymap has no such
    // modifier, hence the comparison with 0.
    const bool control =
        keyState_ && xkb_state_mod_name_is_active(keyState_.get(), XKB_MOD_NAME_CTRL, XKB_STATE_MODS_EFFECTIVE) > 0;
    // Only the press closes. The release of Escape or q goes on below, where it maps to device key
    // 0.
    if (down && SymbolClosesWindow(symbol, control)) {
        device::HostClose();
        return;
    }
    keys_.Change(DeviceKeyForSymbol(symbol), down);
}

// Keys held when the keyboard goes elsewhere would otherwise stay down on the device.
void WaylandInput::ReleaseKeys() { keys_.ReleaseAll(); }

void WaylandInput::PointerEnter(void* data, wl_pointer*, std::uint32_t, wl_surface*, wl_fixed_t x, wl_fixed_t y) {
    auto* const self = static_cast<WaylandInput*>(data);
    self->pointerInside_ = true;
    self->pointerX_ = wl_fixed_to_double(x);
    self->pointerY_ = wl_fixed_to_double(y);
}

void WaylandInput::PointerLeave(void* data, wl_pointer*, std::uint32_t, wl_surface*) {
    static_cast<WaylandInput*>(data)->pointerInside_ = false;
}

void WaylandInput::PointerMotion(void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
    auto* const self = static_cast<WaylandInput*>(data);
    // Stored before any check, because button events carry no position and PointerButton uses this
    // one.
    self->pointerX_ = wl_fixed_to_double(x);
    self->pointerY_ = wl_fixed_to_double(y);
    if (!self->window_) return;
    if (WaylandWidget* const widget = self->window_->Widget(); widget && widget->Dragging()) {
        // With a relative pointer RelativeMotion already moves the widget, and doing it here as
        // well would count the motion twice. Either way the stylus stays where it is during a
        // drag.
        if (!self->relativePointer_) widget->FollowPointer(self->pointerX_, self->pointerY_);
        return;
    }
    if (self->stylusDown_ && !self->stylusFinger_) self->StylusMove(self->pointerX_, self->pointerY_);
}

void WaylandInput::PointerButton(void* data, wl_pointer*, std::uint32_t serial, std::uint32_t, std::uint32_t button,
                                 std::uint32_t state) {
    auto* const self = static_cast<WaylandInput*>(data);
    const bool pressed = state == WL_POINTER_BUTTON_STATE_PRESSED;
    if (!self->window_) return;
    // With a widget the right button ends here. Without one it falls through to the test for the
    // left button and is ignored.
    if (WaylandWidget* const widget = self->window_->Widget(); widget && button == BTN_RIGHT) {
        if (pressed) {
            // The serial of this press is what entitles the client to ask the compositor for an
            // interactive move, where the widget cannot move itself.
            widget->StartDrag(self->pointerX_, self->pointerY_, self->connection_.Seat(), serial);
        } else {
            widget->EndDrag();
        }
        return;
    }
    if (button != BTN_LEFT || self->stylusFinger_) return;
    if (pressed) {
        self->StylusDown(self->pointerX_, self->pointerY_, true);
    } else if (self->stylusDown_) {
        // A press that StylusDown refused left stylusDown_ false, so its release is not sent
        // either.
        self->StylusUp(self->pointerX_, self->pointerY_);
    }
}

// Motion in surface units whatever the surface's place, so that a widget that moves under the
// pointer follows it exactly.
void WaylandInput::RelativeMotion(void* data, zwp_relative_pointer_v1*, std::uint32_t, std::uint32_t, wl_fixed_t dx,
                                  wl_fixed_t dy, wl_fixed_t, wl_fixed_t) {
    // Uses the accelerated motion, the one the visible pointer makes; the unaccelerated pair is
    // ignored.
    auto* const self = static_cast<WaylandInput*>(data);
    if (!self->window_) return;
    if (WaylandWidget* const widget = self->window_->Widget(); widget && widget->Dragging()) {
        widget->MoveBy(wl_fixed_to_double(dx), wl_fixed_to_double(dy));
    }
}

// One finger is the stylus: a second one, or a finger while the pointer holds the stylus, does nothing.
void WaylandInput::TouchDown(void* data, wl_touch*, std::uint32_t, std::uint32_t, wl_surface*, std::int32_t id,
                             wl_fixed_t x, wl_fixed_t y) {
    auto* const self = static_cast<WaylandInput*>(data);
    if (self->stylusDown_ || !self->window_) return;
    self->StylusDown(wl_fixed_to_double(x), wl_fixed_to_double(y), false);
    // StylusDown may have refused the press. The finger is recorded only when it went through, so
    // the later events of a refused finger match nothing.
    if (self->stylusDown_) self->stylusFinger_ = id;
}

void WaylandInput::TouchUp(void* data, wl_touch*, std::uint32_t, std::uint32_t, std::int32_t id) {
    auto* const self = static_cast<WaylandInput*>(data);
    if (!self->stylusFinger_ || *self->stylusFinger_ != id) return;
    self->stylusFinger_.reset();
    self->stylusDown_ = false;
    // The event has no position, so the stylus lifts where it was last sent.
    device::HostStylusUp(self->stylus_.x, self->stylus_.y);
}

void WaylandInput::TouchMotion(void* data, wl_touch*, std::uint32_t, std::int32_t id, wl_fixed_t x, wl_fixed_t y) {
    auto* const self = static_cast<WaylandInput*>(data);
    if (!self->stylusFinger_ || *self->stylusFinger_ != id) return;
    self->StylusMove(wl_fixed_to_double(x), wl_fixed_to_double(y));
}

void WaylandInput::TouchCancel(void* data, wl_touch*) {
    auto* const self = static_cast<WaylandInput*>(data);
    // A cancel ends the whole touch sequence and names no finger. It is passed on as a lift, or
    // the device would keep the stylus down.
    if (!self->stylusFinger_) return;
    self->stylusFinger_.reset();
    self->stylusDown_ = false;
    device::HostStylusUp(self->stylus_.x, self->stylus_.y);
}

void WaylandInput::StylusDown(double x, double y, bool fromPointer) {
    // A press that only raises the window, or misses the device's area, is swallowed. Clearing
    // lastPress_ keeps the next press from pairing with one from before it.
    if (IsRaisingClick()) {
        lastPress_.reset();
        return;
    }
    DevicePoint point{};
    if (!window_->SurfaceToDevice(x, y, point)) {
        lastPress_.reset();
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    // A double click follows a delivered click, as the device's own sequence down, up, double, up.
    const bool twice = fromPointer && lastPress_ && now - lastPress_->at < kDoubleClickTime &&
                       std::hypot(x - lastPress_->x, y - lastPress_->y) <= kDoubleClickRadius;
    // A press at 0 ms and another at 300 ms, 10 units to the right, make a double click. That
    // clears lastPress_, so a third at 400 ms is a plain press again. Exactly 500 ms is too late,
    // while exactly 32 units is still near enough. Fingers never pair: their presses clear
    // lastPress_ too.
    if (twice) {
        device::HostStylusDoubleClick(point.x, point.y);
        lastPress_.reset();
    } else {
        device::HostStylusDown(point.x, point.y);
        lastPress_ = fromPointer ? std::optional<Press>(Press{now, x, y}) : std::nullopt;
    }
    stylusDown_ = true;
    stylus_ = point;
}

void WaylandInput::StylusMove(double x, double y) {
    // Clamping keeps a stroke that leaves the device's area going along its edge. Several surface
    // positions can fall on the same device point, and those send no move.
    const DevicePoint point = window_->SurfaceToDeviceClamped(x, y);
    if (point.x == stylus_.x && point.y == stylus_.y) return;
    stylus_ = point;
    device::HostStylusMove(point.x, point.y);
}

void WaylandInput::StylusUp(double x, double y) {
    stylus_ = window_->SurfaceToDeviceClamped(x, y);
    stylusDown_ = false;
    device::HostStylusUp(stylus_.x, stylus_.y);
}

// Without a keyboard, or on a layer surface that never takes it, no click gives the keyboard focus.
bool WaylandInput::IsRaisingClick() const {
    if (!keyboard_) return false;
    if (window_->LayerSurface() &&
        connection_.LayerShellVersion() < ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_ON_DEMAND_SINCE_VERSION) {
        return false;
    }
    // Without the focus, the press is taken as the one about to fetch it. When the focus came at 0
    // ms, a press at 100 ms is still swallowed and one at 150 ms goes through.
    return !keyboardFocused_ || std::chrono::steady_clock::now() - keyboardFocusedAt_ < kRaisingClick;
}

}  // namespace zubo::host
