/*
 * Wraps the system's millisecond tick count and keeps the frame duration that Application::Run
 * stores.
 */
#include "framework/shell/application.h"

namespace zubo {

std::int32_t g_frameTime = 1;

std::uint32_t GetTicks() { return GetTickCount(); }

std::int32_t GetFrameTime() { return g_frameTime; }

std::int32_t SetFrameTime(std::int32_t milliseconds) {
    g_frameTime = milliseconds;
    return milliseconds;
}

}  // namespace zubo
