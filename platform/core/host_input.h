#pragma once
// Host input turned into device input. Backends, the script runner and the single-copy listener
// call these; each posts the device's own messages to the device window (when there is one) and
// queues the change of the key state behind GetAsyncKeyState (platform/core/key_state.h).

namespace zubo::device {

// A key goes down or up: key state, then WM_KEYDOWN / WM_KEYUP to the window.
void HostKey(int virtualKey, bool down);

// The stylus, in device pixels: WM_LBUTTONDOWN / WM_MOUSEMOVE / WM_LBUTTONUP / WM_LBUTTONDBLCLK,
// and key 1 (VK_LBUTTON) down while the stylus touches the screen.
void HostStylusDown(int x, int y);
void HostStylusMove(int x, int y);
void HostStylusUp(int x, int y);
void HostStylusDoubleClick(int x, int y);

// The device window loses or regains the focus: WM_ACTIVATE, then WM_KILLFOCUS or WM_SETFOCUS.
void HostFocus(bool gained);

// The window is closed the regular way: WM_CLOSE to the device window.
void HostClose();
// How many times the window was asked to close, by whatever asked.
int HostCloseCount();

// The host can no longer show the screen (the display went away): the window is closed the
// regular way, once, and the run counts as failed.
void HostDisplayLost();
bool DisplayWasLost();

// Another copy of the program asked for the window: it comes to the front and gets the focus.
void HostRaise();
// Another copy asked to move the window to the place on the host's screens.
void HostMoveWindow(int x, int y);

}  // namespace zubo::device
