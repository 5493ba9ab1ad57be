/*
 * Alternates between the message queue and the frame work: a waiting message goes first, so Run
 * does a frame only when the queue is empty and the application is active.
 */
#include <algorithm>

#include "framework/objects/object_list.h"
#include "framework/shell/application.h"

namespace zubo {

namespace {
constexpr std::int32_t kFirstFrameTime = 10;
}

std::int32_t Application::Run() {
    std::uint32_t start = GetTicks();
    SetFrameTime(std::max(kFirstFrameTime, static_cast<std::int32_t>(GetTicks() - start)));
    MSG message{};
    while (running) {
        if (PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) {
            // GetMessageW returns 0 for WM_QUIT, which ends the loop.
            if (!GetMessageW(&message, nullptr, 0, 0)) break;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        } else if (active) {
            g_objects.Update();
            if (!OnFrame()) break;
            // Measured from the end of the previous frame, so messages handled in between count
            // too; the unsigned difference survives a wrap of the tick counter.
            SetFrameTime(static_cast<std::int32_t>(GetTicks() - start));
            start = GetTicks();
        }
    }
    return 0;
}

std::int32_t PumpMessage() {
    MSG message{};
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) return 0;
    if (!GetMessageW(&message, nullptr, 0, 0)) return -1;
    TranslateMessage(&message);
    DispatchMessageW(&message);
    return 1;
}

}  // namespace zubo
