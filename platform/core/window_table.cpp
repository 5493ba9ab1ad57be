/*
 * Keeps the device's windows in a handle table, with a separate list of their handles from front
 * to back. Adding and removing a window updates both, and FrontOfBand relies on that: it uses each
 * listed handle's window without a null check. Topmost windows form an unbroken run at the front
 * of the list, which OrderWindow preserves by choosing positions only within the moved window's
 * band.
 */
#include <algorithm>
#include <vector>

#include "platform/core/device_object.h"
#include "platform/core/handle_table.h"
#include "platform/core/window_manager.h"

namespace zubo::device {

namespace {

struct WindowState {
    HandleTable<Window> table{kWindowHandleTag};
    std::vector<std::uintptr_t> zOrder;  // front first; topmost windows before the others
};

WindowState& State() { return CurrentPart<WindowState>(DevicePart::Windows); }

std::uintptr_t Value(HWND window) { return reinterpret_cast<std::uintptr_t>(window); }

// The position in front of every window of the band (topmost or not) that window belongs to.
std::size_t FrontOfBand(bool topmost) {
    const WindowState& state = State();
    // With two topmost windows followed by one ordinary window, this gives 0 for a topmost window
    // and 2 for an ordinary one.
    std::size_t position = 0;
    if (!topmost) {
        while (position < state.zOrder.size() && state.table.Find(state.zOrder[position])->topmost) ++position;
    }
    return position;
}

void TakeOutOfOrder(std::uintptr_t window) { std::erase(State().zOrder, window); }

void PutAt(std::uintptr_t window, std::size_t position) {
    auto& order = State().zOrder;
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(std::min(position, order.size())), window);
}

}  // namespace

Window* FindLiveWindow(HWND window) { return State().table.Find(window); }

HWND AddWindow(Window window) {
    // Read now, because the window is moved into the table on the next line.
    const bool topmost = window.topmost;
    const std::uintptr_t handle = State().table.Add(std::make_unique<Window>(std::move(window)));
    if (handle == 0) return nullptr;
    PutAt(handle, FrontOfBand(topmost));
    return reinterpret_cast<HWND>(handle);
}

void RemoveWindow(HWND window) {
    TakeOutOfOrder(Value(window));
    const bool wasForeground = ForegroundWindow() == window;
    State().table.Remove(window);
    // By now the window is in neither the table nor the order, so WindowsFrontToBack no longer
    // offers it.
    if (wasForeground) DeactivateWindow(window);
}

std::vector<HWND> WindowsFrontToBack() {
    std::vector<HWND> windows;
    const WindowState& state = State();
    for (std::uintptr_t value : state.zOrder) {
        const Window* window = state.table.Find(value);
        if (window && !window->destroying) windows.push_back(reinterpret_cast<HWND>(value));
    }
    return windows;
}

void OrderWindow(HWND window, HWND insertAfter) {
    Window* moved = FindLiveWindow(window);
    if (!moved) return;
    // Taken out before a position is worked out, so the indexes below already fit the shortened
    // list.
    TakeOutOfOrder(Value(window));
    if (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) moved->topmost = insertAfter == HWND_TOPMOST;
    if (insertAfter == HWND_BOTTOM) {
        // The end of the list lies in the ordinary band, so a topmost window sent there must lose
        // its flag.
        moved->topmost = false;
        PutAt(Value(window), State().zOrder.size());
        return;
    }
    const auto& order = State().zOrder;
    const auto after = std::find(order.begin(), order.end(), Value(insertAfter));
    // In the order T, A, B, C with only T topmost, moving C behind A leaves T, A, B, finds A at 1
    // and inserts at 2: T, A, C, B. A handle not in the list, such as HWND_TOP, or one from the
    // other band, puts the window at the front of its own band.
    if (after != order.end() && FindLiveWindow(insertAfter)->topmost == moved->topmost) {
        PutAt(Value(window), static_cast<std::size_t>(after - order.begin()) + 1);
    } else {
        PutAt(Value(window), FrontOfBand(moved->topmost));
    }
}

LRESULT SendToWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const Window* target = FindLiveWindow(window);
    if (!target || !target->procedure) return 0;
    // The procedure may create or destroy windows, so nothing of the table is held across the call.
    const WNDPROC procedure = target->procedure;
    return procedure(window, message, wParam, lParam);
}

}  // namespace zubo::device
