/*
 * Records the flags of SHFullScreen in the window itself, so they go when it goes; a later call
 * replaces them all.
 */
#include "platform/core/window_manager.h"

namespace zubo::device {

DWORD RecordedFullScreenFlags(HWND window) {
    const Window* found = FindLiveWindow(window);
    return found ? found->fullScreenFlags : 0;
}

}  // namespace zubo::device

namespace zubo {

BOOL SHFullScreen(HWND window, DWORD state) {
    device::Window* found = device::FindLiveWindow(window);
    if (!found) return FALSE;
    found->fullScreenFlags = state;
    return TRUE;
}

}  // namespace zubo
