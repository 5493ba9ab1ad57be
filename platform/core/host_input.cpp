#include "platform/core/host_input.h"

#include "platform/api/keys.h"
#include "platform/core/device.h"
#include "platform/core/device_object.h"
#include "platform/core/key_state.h"
#include "platform/core/window_manager.h"
#include "platform/files/single_copy_registry.h"
#include "platform/host/backend.h"

namespace zubo::device {

namespace {

// Key messages carry a repeat count of 1; bit 30 is the key's previous state, bit 31 set on release.
constexpr DWORD kRepeatOnce = 1;
constexpr DWORD kWasDown = 1u << 30;
constexpr DWORD kReleased = 1u << 31;

struct HostInputState {
    bool focusLost = false;
    bool displayLost = false;
    int closes = 0;
};

HostInputState& State() { return CurrentPart<HostInputState>(DevicePart::HostInput); }

void PostToDeviceWindow(UINT message, WPARAM wParam, LPARAM lParam) {
    if (const HWND window = ForegroundWindow()) PostMessageW(window, message, wParam, lParam);
}

void PostStylus(UINT message, bool touching, int x, int y) {
    QueueKeyChange(VK_LBUTTON, touching);
    PostToDeviceWindow(message, touching ? MK_LBUTTON : 0, MAKELPARAM(x, y));
}

bool DeviceWindowWantsDoubleClicks() {
    const Window* window = FindLiveWindow(ForegroundWindow());
    return window && (window->classStyle & CS_DBLCLKS);
}

}  // namespace

void HostKey(int virtualKey, bool down) {
    const bool wasDown = IsKeyHeldByHost(virtualKey);
    // A press dropped from a full queue sends no message either; a repeated press still does.
    if (!QueueKeyChange(virtualKey, down) && down != wasDown) return;
    const DWORD flags = kRepeatOnce | (wasDown || !down ? kWasDown : 0) | (down ? 0 : kReleased);
    PostToDeviceWindow(down ? WM_KEYDOWN : WM_KEYUP, static_cast<WPARAM>(virtualKey), static_cast<LPARAM>(flags));
}

void HostStylusDown(int x, int y) { PostStylus(WM_LBUTTONDOWN, true, x, y); }

void HostStylusMove(int x, int y) { PostStylus(WM_MOUSEMOVE, IsKeyHeldByHost(VK_LBUTTON), x, y); }

void HostStylusUp(int x, int y) { PostStylus(WM_LBUTTONUP, false, x, y); }

// Without CS_DBLCLKS in its class, the window sees the second tap as a plain button-down.
void HostStylusDoubleClick(int x, int y) {
    PostStylus(DeviceWindowWantsDoubleClicks() ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, true, x, y);
}

void HostFocus(bool gained) {
    State().focusLost = !gained;
    PostToDeviceWindow(WM_ACTIVATE, gained ? WA_ACTIVE : WA_INACTIVE, 0);
    PostToDeviceWindow(gained ? WM_SETFOCUS : WM_KILLFOCUS, 0, 0);
}

void HostClose() {
    ++State().closes;
    // From now on the device is closing: later copies wait for it instead of asking it.
    NoteDeviceClosing();
    PostToDeviceWindow(WM_CLOSE, 0, 0);
}

int HostCloseCount() { return State().closes; }

void HostDisplayLost() {
    if (State().displayLost) return;
    State().displayLost = true;
    HostClose();
}

bool DisplayWasLost() { return State().displayLost; }

void HostMoveWindow(int x, int y) { host::MoveHostWindow(x, y); }

void HostRaise() {
    host::RaiseHostWindow();
    if (State().focusLost) HostFocus(true);
}

}  // namespace zubo::device
