#include <new>

#include "framework/shell/application.h"

namespace zubo {

// Runs a plain application window until it is closed.
int WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand) {
    Application* app = new (std::nothrow) Application(L"Zubo Clock", L"Zubo Clock", true, instance, showCommand);
    if (!app) return 0;
    const int result = app->Run();
    delete app;
    return result;
}

}  // namespace zubo
