#pragma once
// The application shell: the program's one window, message dispatch and the frame loop.
#include <cstdint>

#include "platform/api/window.h"

namespace zubo {

class Application {
public:
    // Makes the window (240 x 320 topmost pop-up when fullScreen, else 240 x 294 below the title
    // bar), unless a window of the same class and title exists: that one is brought to the front
    // and running is false. running is also false when the class cannot be registered.
    Application(LPCWSTR className, LPCWSTR windowName, bool fullScreen, HINSTANCE instance, int showCommand);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    // Clears g_objects and destroys the window.
    virtual ~Application();

    // One frame of the program's work; false ends the main loop.
    virtual bool OnFrame();
    // Handles one window message: closing, activation and the stylus.
    virtual void OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // The main loop: one waiting message or, while active, one frame per pass; returns 0.
    std::int32_t Run();

    HWND window = nullptr;
    std::int32_t pointerX = 0;
    std::int32_t pointerY = 0;
    std::int32_t previousPointerX = 0;
    std::int32_t previousPointerY = 0;
    bool buttonDown = false;
    bool doubleClicked = false;
    bool running = false;
    bool active = false;

private:
    void CreateMainWindow(LPCWSTR className, LPCWSTR windowName, bool fullScreen, HINSTANCE instance);
    void MovePointer(LPARAM lParam);
};

// The procedure of the application's window class: g_app sees the message, then the default
// processing runs.
LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Handles at most one waiting message: 0 when none was waiting, -1 for the quit message (not
// dispatched), 1 otherwise.
std::int32_t PumpMessage();
// Milliseconds since the system started.
std::uint32_t GetTicks();
// The last frame's duration in milliseconds.
std::int32_t GetFrameTime();
// Stores the last frame's duration and returns it.
std::int32_t SetFrameTime(std::int32_t milliseconds);

// The one live application; null when there is none.
extern Application* g_app;
// The last frame's duration in milliseconds; 1 at program start.
extern std::int32_t g_frameTime;

}  // namespace zubo
