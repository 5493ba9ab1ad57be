#pragma once
// The device's window manager inside: its windows, their z-order and the foreground window. The
// window calls of platform/api/window.h are built on it; only platform code includes this.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/api/window.h"

namespace zubo::device {

struct Window {
    std::wstring className;
    std::wstring title;
    UINT classStyle = 0;
    WNDPROC procedure = nullptr;
    HINSTANCE instance = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT rect{};
    bool visible = false;
    bool topmost = false;
    bool needsPaint = false;
    bool destroying = false;   // WM_DESTROY is on its way; the window is no longer found
    DWORD fullScreenFlags = 0;  // the flags of the last SHFullScreen call
};

// The window behind a live handle of this process; null otherwise.
Window* FindLiveWindow(HWND window);
// Adds a window to the table, in front of the others of its band in the z-order; null once the
// table has no handle value left to give.
HWND AddWindow(Window window);
// Takes a window out of the table and the z-order; the foreground passes to the next visible one.
void RemoveWindow(HWND window);
// Every live window that is not being destroyed, front to back.
std::vector<HWND> WindowsFrontToBack();

// The device's top-level window: the one that has the focus; null when there is none.
HWND ForegroundWindow();
// Brings the window to the front of its band and, unless it is the foreground window already,
// sends WM_ACTIVATE and WM_SETFOCUS to it (and WM_ACTIVATE(WA_INACTIVE), WM_KILLFOCUS to the one
// before it).
void ActivateWindow(HWND window);
// The window stops being the foreground window (it was hidden): it is told so, and the next
// visible window is activated.
void DeactivateWindow(HWND window);
// Moves the window in the z-order as SetWindowPos's insertAfter asks.
void OrderWindow(HWND window, HWND insertAfter);

// The window must be painted: WM_PAINT is pending while it is visible.
void InvalidateWindow(HWND window);
// The window is painted: no WM_PAINT is pending.
void ValidateWindow(HWND window);

// Calls the window procedure at once; 0 for a window that is gone.
LRESULT SendToWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Drops every queued message for the window (it is being destroyed).
void DiscardMessagesFor(HWND window);

// The SHFullScreen flags last recorded for the window; 0 for a window that is gone.
DWORD RecordedFullScreenFlags(HWND window);

// Windows of other processes on the same device. The single-copy registry installs these:
// FindWindowW asks find when no window of this process matches (it finds the device's first copy,
// if that is another process), and SetForegroundWindow asks raise for a handle that is not one of
// this process's windows. Null hooks find nothing.
using RemoteWindowFinder = HWND (*)(LPCWSTR className, LPCWSTR windowName);
using RemoteWindowRaiser = BOOL (*)(HWND window);
void SetRemoteWindowFinder(RemoteWindowFinder find, RemoteWindowRaiser raise);
RemoteWindowFinder CurrentRemoteWindowFinder();
RemoteWindowRaiser CurrentRemoteWindowRaiser();

// The handle table's tag for windows (other tables use other tags).
constexpr std::uint16_t kWindowHandleTag = 0x5744;

}  // namespace zubo::device
