/*
 * Tracks whether a window needs painting and gives the default answers to messages.
 * InvalidateWindow sets needsPaint, from which the message queue makes WM_PAINT, and
 * ValidateWindow clears it. UpdateWindow skips the queue and calls the procedure at once.
 */
#include "platform/core/window_manager.h"

namespace zubo::device {

void InvalidateWindow(HWND window) {
    if (Window* painted = FindLiveWindow(window)) painted->needsPaint = true;
}

void ValidateWindow(HWND window) {
    if (Window* painted = FindLiveWindow(window)) painted->needsPaint = false;
}

}  // namespace zubo::device

namespace zubo {

namespace {

// The default answer to a change of place: WM_MOVE and WM_SIZE for what changed.
void ReportNewPlace(HWND window, const WINDOWPOS& position) {
    // The first value goes into the low word: x 10 and y 26 give 0x001A000A.
    if (!(position.flags & SWP_NOMOVE)) device::SendToWindow(window, WM_MOVE, 0, MAKELPARAM(position.x, position.y));
    if (!(position.flags & SWP_NOSIZE)) device::SendToWindow(window, WM_SIZE, 0, MAKELPARAM(position.cx, position.cy));
}

}  // namespace

BOOL UpdateWindow(HWND window) {
    const device::Window* updated = device::FindLiveWindow(window);
    if (!updated) return FALSE;
    if (updated->visible && updated->needsPaint) device::SendToWindow(window, WM_PAINT, 0, 0);
    return TRUE;
}

LRESULT DefWindowProcW(HWND window, UINT message, WPARAM, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_PAINT:
        // Taking WM_PAINT from the queue does not clear needsPaint; without this, a window that
        // leaves painting to the default would get WM_PAINT endlessly.
        device::ValidateWindow(window);
        return 0;
    case WM_WINDOWPOSCHANGED:
        if (lParam) ReportNewPlace(window, *reinterpret_cast<const WINDOWPOS*>(lParam));
        return 0;
    default:
        return 0;
    }
}

}  // namespace zubo
