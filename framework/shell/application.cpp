/*
 * Creates the program's window and turns its messages into the flags and pointer position that the
 * rest of the program reads. WindowProc forwards each message to OnMessage through g_app while
 * that is set, and default processing follows even for handled messages. OnMessage controls the
 * main loop through running and active. When start-up stops early, window stays null and running
 * is false, so Run returns without a frame.
 */
#include "framework/shell/application.h"

#include <cstdlib>

#include "framework/objects/object_list.h"

namespace zubo {

Application* g_app = nullptr;

namespace {

constexpr int kScreenWidth = 240;
constexpr int kFullScreenHeight = 320;
constexpr int kWindowedHeight = 294;

bool RegisterWindowClass(LPCWSTR className, HINSTANCE instance) {
    // Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK.
    const WNDCLASSW windowClass{CS_DBLCLKS, WindowProc, 0, 0, instance, nullptr, nullptr, nullptr, nullptr, className};
    return RegisterClassW(&windowClass) != 0;
}

// Makes the full-screen window topmost at the place it was given.
void MakeTopmost(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    SetWindowPos(window, HWND_TOPMOST, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_SHOWWINDOW);
}

}  // namespace

Application::Application(LPCWSTR className, LPCWSTR windowName, bool fullScreen, HINSTANCE instance,
                         int showCommand) {
    // Set before the window is made, because CreateWindowExW already sends messages to WindowProc
    // before it returns. For the same reason running and active get their values first, and
    // OnMessage can run while window is still null.
    g_app = this;
    std::srand(GetTickCount());
    running = true;
    active = false;
    if (const HWND runningCopy = FindWindowW(className, windowName)) {
        SetForegroundWindow(runningCopy);
        running = false;
        return;
    }
    if (!RegisterWindowClass(className, instance)) {
        running = false;
        return;
    }
    CreateMainWindow(className, windowName, fullScreen, instance);
    UpdateWindow(window);
    ShowWindow(window, showCommand);
}

void Application::CreateMainWindow(LPCWSTR className, LPCWSTR windowName, bool fullScreen, HINSTANCE instance) {
    if (fullScreen) {
        const HWND made = CreateWindowExW(0, className, windowName, WS_POPUP | WS_VISIBLE, 0, 0, kScreenWidth,
                                          kFullScreenHeight, nullptr, nullptr, instance, nullptr);
        MakeTopmost(made);
        SHFullScreen(made, SHFS_HIDETASKBAR);
        window = made;
    } else {
        const HWND made = CreateWindowExW(0, className, windowName, WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                          kScreenWidth, kWindowedHeight, nullptr, nullptr, instance, nullptr);
        SHFullScreen(made, SHFS_HIDESIPBUTTON);
        window = made;
    }
}

Application::~Application() {
    // The objects go first, so their destructors run before this destructor destroys the window.
    g_objects.Clear();
    if (window) DestroyWindow(window);
    // Without a window no WM_DESTROY clears g_app, and it must not outlive this object.
    if (g_app == this) g_app = nullptr;
}

bool Application::OnFrame() { return true; }

void Application::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DESTROY:
        g_app = nullptr;
        running = false;
        PostQuitMessage(0);
        break;
    case WM_ACTIVATE:
        active = LOWORD(wParam) != 0;
        break;
    case WM_CLOSE:
        // Default processing then destroys the window, but with g_app null the resulting
        // WM_DESTROY does not reach OnMessage. The loop ends through running, not through a quit
        // message.
        g_app = nullptr;
        running = false;
        break;
    case WM_MOUSEMOVE:
        MovePointer(lParam);
        break;
    case WM_LBUTTONDOWN:
        MovePointer(lParam);
        buttonDown = true;
        break;
    case WM_LBUTTONUP:
        MovePointer(lParam);
        buttonDown = false;
        doubleClicked = false;
        break;
    // The second press of a double click arrives as this message instead of WM_LBUTTONDOWN, so it
    // sets doubleClicked and leaves buttonDown alone; the release clears both.
    case WM_LBUTTONDBLCLK:
        MovePointer(lParam);
        doubleClicked = true;
        break;
    default:
        break;
    }
}

// The low word is x and the high word y: 0x00500014 gives (20, 80). Presses and releases also
// shift the previous position, not just moves.
void Application::MovePointer(LPARAM lParam) {
    previousPointerX = pointerX;
    previousPointerY = pointerY;
    pointerX = LOWORD(static_cast<std::uintptr_t>(lParam));
    pointerY = HIWORD(static_cast<std::uintptr_t>(lParam));
}

LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (g_app) g_app->OnMessage(message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace zubo
