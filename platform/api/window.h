#pragma once
// The device's windows, messages, tick count and shell helper, and the program's entry function.
#include "platform/api/types.h"

namespace zubo {

// Messages.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;

// The low word of WM_ACTIVATE's wParam.
constexpr WORD WA_INACTIVE = 0;
constexpr WORD WA_ACTIVE = 1;
constexpr WORD WA_CLICKACTIVE = 2;

// wParam of the stylus messages: the stylus touches the screen.
constexpr WPARAM MK_LBUTTON = 0x0001;

// PeekMessageW: leave the message in the queue, or take it.
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

// Window and class styles.
constexpr DWORD WS_POPUP = 0x80000000u;
constexpr DWORD WS_VISIBLE = 0x10000000u;
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

// SetWindowPos: where the window goes in the z-order, and what the call leaves alone.
inline const HWND HWND_TOP = nullptr;
inline const HWND HWND_BOTTOM = reinterpret_cast<HWND>(static_cast<std::intptr_t>(1));
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(static_cast<std::intptr_t>(-1));
inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(static_cast<std::intptr_t>(-2));
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_FRAMECHANGED = 0x0020;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;

// SHFullScreen: what to show or hide around the window.
constexpr DWORD SHFS_SHOWTASKBAR = 0x0001;
constexpr DWORD SHFS_HIDETASKBAR = 0x0002;
constexpr DWORD SHFS_SHOWSIPBUTTON = 0x0004;
constexpr DWORD SHFS_HIDESIPBUTTON = 0x0008;
constexpr DWORD SHFS_SHOWSTARTICON = 0x0010;
constexpr DWORD SHFS_HIDESTARTICON = 0x0020;

using WNDPROC = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

struct WNDCLASSW {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

// What WM_CREATE's lParam points to: the arguments of CreateWindowExW.
struct CREATESTRUCTW {
    void* lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCWSTR lpszName;
    LPCWSTR lpszClass;
    DWORD dwExStyle;
};

// What WM_WINDOWPOSCHANGED's lParam points to: the window's new place and the SWP_ flags of the call.
struct WINDOWPOS {
    HWND hwnd;
    HWND hwndInsertAfter;
    int x;
    int y;
    int cx;
    int cy;
    UINT flags;
};

// Registers a window class; 0 for a missing name or procedure, or a name already registered
// (class names compare case-insensitively).
ATOM RegisterClassW(const WNDCLASSW* windowClass);
// Forgets a class; FALSE when it is not registered or a window of it still exists.
BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance);

// Creates a top-level window and sends WM_CREATE; a visible one is shown and activated. Null for
// an unknown class, or when WM_CREATE answers -1. CW_USEDEFAULT places it below the title bar.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);
// Sends WM_DESTROY and forgets the window; FALSE, sending nothing, for a window that is gone.
BOOL DestroyWindow(HWND window);
// TRUE while the handle names a live window.
BOOL IsWindow(HWND window);
// A window whose class and title match (null matches any); null when there is none.
HWND FindWindowW(LPCWSTR className, LPCWSTR windowName);
// Brings the window to the front and activates it; FALSE for a window that is gone.
BOOL SetForegroundWindow(HWND window);
// The window's rectangle in screen pixels; FALSE, leaving rect alone, for a window that is gone.
BOOL GetWindowRect(HWND window, RECT* rect);
// Moves, sizes, orders, shows or hides the window and sends WM_WINDOWPOSCHANGED; FALSE for a
// window that is gone.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
// Sends WM_PAINT at once when the window needs painting; FALSE for a window that is gone.
BOOL UpdateWindow(HWND window);
// Shows or hides the window; nonzero when it was visible before, 0 also for a window that is gone.
BOOL ShowWindow(HWND window, int showCommand);
// The default processing: WM_CLOSE destroys the window, WM_PAINT validates it; 0 for the rest.
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Looks for a message (posted messages first, then the quit message, then WM_PAINT) for the window
// (null: any) within first ... last (0, 0: all). When there is none, the device does its idle work
// and waits briefly for host events, then looks again. FALSE when still none.
BOOL PeekMessageW(MSG* message, HWND window, UINT first, UINT last, UINT remove);
// Takes the next message, waiting until there is one; 0 for the quit message, 1 otherwise, -1 for
// a null message or a window that is gone.
BOOL GetMessageW(MSG* message, HWND window, UINT first, UINT last);
// The device's keys make no characters: nothing is posted. TRUE for key messages.
BOOL TranslateMessage(const MSG* message);
// Calls the window procedure of the message's window and returns its result; 0 when it has none.
LRESULT DispatchMessageW(const MSG* message);
// Queues the quit message, which comes after the messages already queued.
void PostQuitMessage(int exitCode);
// Queues a message for the window (null: for the program); FALSE for a window that is gone.
BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Calls the window procedure at once and returns its result; 0 for a window that is gone.
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Milliseconds since the device started.
DWORD GetTickCount();

// Shows or hides the task bar, input-panel button or start icon (SHFS_ flags); the device has none
// to hide, so it records the flags. FALSE for a window that is gone.
BOOL SHFullScreen(HWND window, DWORD state);

// The program's entry function, defined by the program; its result is the process's exit status.
int WinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int showCommand);

}  // namespace zubo
