/*
 * Creates, destroys and finds windows on top of the class registry and the window table.
 * CreateWindowExW takes the procedure from the class, adds the window hidden, sends WM_CREATE and
 * only then shows it. DestroyWindow sends WM_DESTROY while the window is still in the table, then
 * clears its messages and removes it. Since procedures run inside these calls, a handle is checked
 * again after them.
 */
#include "platform/core/device.h"
#include "platform/core/window_class_registry.h"
#include "platform/core/window_manager.h"

namespace zubo {

namespace {

// A window asking for the default place sits below the 26-pixel navigation bar and fills the rest.
constexpr int kDefaultTop = 26;

RECT PlaceWindow(int x, int y, int width, int height) {
    // A default x also sets y, whatever the caller passed. With both x and width at default on a
    // 240 x 320 screen, the rectangle is 0, 26, 240, 320.
    if (x == CW_USEDEFAULT) {
        x = 0;
        y = kDefaultTop;
    }
    if (width == CW_USEDEFAULT) {
        width = device::kScreenWidth - x;
        height = device::kScreenHeight - y;
    }
    return RECT{x, y, x + width, y + height};
}

device::Window NewWindow(const WNDCLASSW& windowClass, LPCWSTR windowName, DWORD style, DWORD exStyle, RECT rect) {
    device::Window window;
    window.className = windowClass.lpszClassName;
    window.title = windowName ? windowName : L"";
    window.classStyle = windowClass.style;
    window.procedure = windowClass.lpfnWndProc;
    window.style = style;
    window.exStyle = exStyle;
    window.rect = rect;
    return window;
}

bool TitleMatches(const device::Window& window, LPCWSTR windowName) {
    return !windowName || window.title == windowName;
}

}  // namespace

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
    const WNDCLASSW* windowClass = device::FindWindowClass(className);
    if (!windowClass) return nullptr;
    const RECT rect = PlaceWindow(x, y, width, height);
    // WS_VISIBLE is held back from the stored style until WM_CREATE has been answered; the
    // CREATESTRUCTW below still carries it.
    device::Window made = NewWindow(*windowClass, windowName, style & ~WS_VISIBLE, exStyle, rect);
    made.instance = instance;
    const HWND window = device::AddWindow(std::move(made));
    if (!window) return nullptr;
    CREATESTRUCTW create{param, instance, menu, parent, rect.bottom - rect.top, rect.right - rect.left,
                         rect.top, rect.left, static_cast<LONG>(style), windowName, className, exStyle};
    // An answer of -1 refuses the creation; the window then gets WM_DESTROY as well.
    if (device::SendToWindow(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow(window);
        return nullptr;
    }
    // The WM_CREATE handler may have destroyed the window itself.
    if ((style & WS_VISIBLE) && IsWindow(window)) ShowWindow(window, SW_SHOW);
    return IsWindow(window) ? window : nullptr;
}

BOOL DestroyWindow(HWND window) {
    device::Window* doomed = device::FindLiveWindow(window);
    if (!doomed || doomed->destroying) return FALSE;
    // Set before WM_DESTROY, so that a handler calling DestroyWindow again gets FALSE instead of
    // recursing.
    doomed->destroying = true;
    device::SendToWindow(window, WM_DESTROY, 0, 0);
    // Done after WM_DESTROY, to catch messages its handler posted too. A quit from PostQuitMessage
    // is kept apart from the posted messages and survives.
    device::DiscardMessagesFor(window);
    device::RemoveWindow(window);
    return TRUE;
}

BOOL IsWindow(HWND window) { return device::FindLiveWindow(window) ? TRUE : FALSE; }

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName) {
    for (HWND window : device::WindowsFrontToBack()) {
        const device::Window& candidate = *device::FindLiveWindow(window);
        const bool classMatches = !className || device::SameClassName(candidate.className.c_str(), className);
        if (classMatches && TitleMatches(candidate, windowName)) return window;
    }
    // Other processes are asked only when no window here matches.
    const device::RemoteWindowFinder find = device::CurrentRemoteWindowFinder();
    return find ? find(className, windowName) : nullptr;
}

}  // namespace zubo
