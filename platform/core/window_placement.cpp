/*
 * Shows, hides, moves and raises windows held in the device's window table. ShowWindow and
 * SetWindowPos both change visibility through Reveal and Conceal, and SetWindowPos also changes
 * the rectangle and the z-order before it reports the result to the window. Messages run the
 * window procedure before they return, and it may destroy the window, so a window is looked up
 * again after a message before it is touched.
 */
#include "platform/core/window_manager.h"

namespace zubo {

namespace {

bool ShowsWithoutActivating(int showCommand) {
    return showCommand == SW_SHOWNA || showCommand == SW_SHOWNOACTIVATE;
}

// Minimizing counts as hiding: the window stops being visible and gives up the foreground.
bool Hides(int showCommand) { return showCommand == SW_HIDE || showCommand == SW_MINIMIZE; }

// Makes a hidden window visible, with WM_SHOWWINDOW when asked; it then needs painting.
void Reveal(HWND window, bool notify) {
    if (notify) device::SendToWindow(window, WM_SHOWWINDOW, TRUE, 0);
    device::Window* shown = device::FindLiveWindow(window);
    if (!shown || shown->visible) return;
    shown->visible = true;
    device::InvalidateWindow(window);
}

// Hides a visible window, with WM_SHOWWINDOW when asked; the foreground passes on.
void Conceal(HWND window, bool notify) {
    if (notify) device::SendToWindow(window, WM_SHOWWINDOW, FALSE, 0);
    device::Window* hidden = device::FindLiveWindow(window);
    if (!hidden || !hidden->visible) return;
    hidden->visible = false;
    device::DeactivateWindow(window);
}

void MoveAndSize(device::Window& window, int x, int y, int width, int height, UINT flags) {
    if (!(flags & SWP_NOMOVE)) {
        // The far edges move first, while left and top still hold the old corner. With left 10,
        // right 110 and x 30, right becomes 130 and the width stays 100.
        window.rect.right += x - window.rect.left;
        window.rect.bottom += y - window.rect.top;
        window.rect.left = x;
        window.rect.top = y;
    }
    if (!(flags & SWP_NOSIZE)) {
        window.rect.right = window.rect.left + width;
        window.rect.bottom = window.rect.top + height;
    }
}

}  // namespace

BOOL SetForegroundWindow(HWND window) {
    if (device::FindLiveWindow(window)) {
        device::ActivateWindow(window);
        return TRUE;
    }
    // A handle that is no live window here goes to the raiser, if one is set; without one the call
    // fails.
    const device::RemoteWindowRaiser raise = device::CurrentRemoteWindowRaiser();
    return raise ? raise(window) : FALSE;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
    const device::Window* found = device::FindLiveWindow(window);
    if (!found || !rect) return FALSE;
    *rect = found->rect;
    return TRUE;
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    device::Window* placed = device::FindLiveWindow(window);
    if (!placed) return FALSE;
    MoveAndSize(*placed, x, y, width, height, flags);
    if (!(flags & SWP_NOZORDER)) device::OrderWindow(window, insertAfter);
    if (flags & SWP_SHOWWINDOW) Reveal(window, false);
    if (flags & SWP_HIDEWINDOW) Conceal(window, false);
    placed = device::FindLiveWindow(window);
    if (!placed) return TRUE;
    // Taken from the stored rectangle, so with SWP_NOMOVE or SWP_NOSIZE the window hears its real
    // position and size, not the ignored arguments.
    const RECT rect = placed->rect;
    WINDOWPOS position{window, insertAfter, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, flags};
    device::SendToWindow(window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&position));
    placed = device::FindLiveWindow(window);
    if (placed && placed->visible && !(flags & SWP_NOACTIVATE)) device::ActivateWindow(window);
    return TRUE;
}

BOOL ShowWindow(HWND window, int showCommand) {
    const device::Window* shown = device::FindLiveWindow(window);
    if (!shown) return FALSE;
    // Read before anything changes, because the result is the earlier visibility, not success.
    const BOOL wasVisible = shown->visible ? TRUE : FALSE;
    if (Hides(showCommand)) {
        if (wasVisible) Conceal(window, true);
        return wasVisible;
    }
    if (!wasVisible) Reveal(window, true);
    if (!ShowsWithoutActivating(showCommand)) device::ActivateWindow(window);
    return wasVisible;
}

}  // namespace zubo
