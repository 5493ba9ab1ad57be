/*
 * Keeps the one foreground handle and tells windows when it moves. ActivateWindow passes it from
 * one window to another, while DeactivateWindow first leaves it empty and then hands over to the
 * next visible window. Window procedures run in the middle of both, so the state is changed before
 * messages go out.
 */
#include "platform/core/device_object.h"
#include "platform/core/window_manager.h"

namespace zubo::device {

namespace {

struct Activation {
    HWND foreground = nullptr;
};

HWND& Foreground() { return CurrentPart<Activation>(DevicePart::Foreground).foreground; }

LPARAM AsLparam(HWND window) { return static_cast<LPARAM>(reinterpret_cast<std::uintptr_t>(window)); }
WPARAM AsWparam(HWND window) { return reinterpret_cast<WPARAM>(window); }

// The frontmost visible window other than leaving; null when there is none.
HWND NextVisibleWindow(HWND leaving) {
    for (HWND window : WindowsFrontToBack()) {
        if (window != leaving && FindLiveWindow(window)->visible) return window;
    }
    return nullptr;
}

}  // namespace

HWND ForegroundWindow() {
    // The handle may outlive its window, so a stale one is cleared here.
    if (!FindLiveWindow(Foreground())) Foreground() = nullptr;
    return Foreground();
}

void ActivateWindow(HWND window) {
    if (!FindLiveWindow(window)) return;
    OrderWindow(window, HWND_TOP);
    const HWND previous = ForegroundWindow();
    if (previous == window) return;
    // Set before the messages, so that a procedure asking for the foreground window already gets
    // the new one.
    Foreground() = window;
    SendToWindow(previous, WM_ACTIVATE, WA_INACTIVE, AsLparam(window));
    SendToWindow(window, WM_ACTIVATE, WA_ACTIVE, AsLparam(previous));
    SendToWindow(previous, WM_KILLFOCUS, AsWparam(window), 0);
    SendToWindow(window, WM_SETFOCUS, AsWparam(previous), 0);
}

void DeactivateWindow(HWND window) {
    if (Foreground() != window) return;
    // Cleared first, so that ActivateWindow below finds no previous window and does not tell this
    // one twice.
    Foreground() = nullptr;
    const HWND next = NextVisibleWindow(window);
    // A window already out of the table gets no messages, but the next one is still activated.
    if (FindLiveWindow(window)) {
        SendToWindow(window, WM_ACTIVATE, WA_INACTIVE, AsLparam(next));
        SendToWindow(window, WM_KILLFOCUS, AsWparam(next), 0);
    }
    if (next) ActivateWindow(next);
}

}  // namespace zubo::device
