#include "clock/clock_app.h"
#include "platform/api/gx.h"
#include "platform/api/window.h"

namespace zubo {

// The focus messages stay here: the base has nothing to do with them.
void ClockApp::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETFOCUS) {
        GXResume();
    } else if (message == WM_KILLFOCUS) {
        GXSuspend();
    } else {
        Application::OnMessage(message, wParam, lParam);
    }
}

}  // namespace zubo
