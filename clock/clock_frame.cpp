#include <cstring>

#include "clock/built_in_face.h"
#include "clock/clock_app.h"
#include "clock/hand_angles.h"
#include "framework/graphics/display.h"
#include "platform/api/local_time.h"

namespace zubo {

namespace {

constexpr std::size_t kScreenBytes = 240 * 320 * sizeof(std::uint16_t);

}  // namespace

bool ClockApp::OnFrame() {
    input.Poll();
    if (input.IsPressed("exit")) return false;
    if (input.IsPressed("PLIMBO")) StepSkin(+1);
    if (input.IsPressed("TRASKO")) StepSkin(-1);
    if (TimeHasChanged()) Redraw();
    return true;
}

// Samples the local time and keeps it when it differs from the time of the last redraw.
bool ClockApp::TimeHasChanged() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    if (now.wSecond == lastSecond && now.wMinute == lastMinute && now.wHour == lastHour) return false;
    lastSecond = now.wSecond;
    lastMinute = now.wMinute;
    lastHour = now.wHour;
    return true;
}

// Paints the face for the kept time into the back buffer and shows it in one block copy, so a
// half-drawn face never reaches the screen.
void ClockApp::Redraw() {
    const HandAngles angles = ComputeHandAngles(lastHour, lastMinute, lastSecond);
    if (skinIndex != 0) {
        DrawSkinnedFace(backBuffer, angles.hour, angles.minute, angles.second);
    } else {
        DrawBuiltInFace(*backBuffer, angles.hour, angles.minute, angles.second);
    }
    if (display->ready && display->frameBuffer->pixels && backBuffer->pixels) {
        std::memcpy(display->frameBuffer->pixels, backBuffer->pixels, kScreenBytes);
    }
}

}  // namespace zubo
