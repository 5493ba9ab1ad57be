#include <new>

#include "clock/clock_app.h"

namespace zubo {

// The program's entry: one clock, run until it ends; 0 also when it cannot be made.
int WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand) {
    ClockApp* clock = new (std::nothrow) ClockApp(instance, showCommand);
    if (!clock) return 0;
    const int result = clock->Run();
    delete clock;
    return result;
}

}  // namespace zubo
