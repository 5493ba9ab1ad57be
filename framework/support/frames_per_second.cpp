#include "framework/shell/application.h"
#include "framework/support/platform_helpers.h"

namespace zubo {

namespace {

struct FrameCounter {
    bool started = false;
    std::uint32_t windowStart = 0;
    std::int32_t frames = 0;
    std::int32_t lastResult = 0;
};

}  // namespace

std::int32_t FramesPerSecond() {
    static FrameCounter counter;
    if (!counter.started) {
        counter.windowStart = GetTicks();
        counter.started = true;
    }
    ++counter.frames;
    // The signed difference keeps counting across a wrap of the tick count.
    if (static_cast<std::int32_t>(GetTicks() - counter.windowStart) > 1000) {
        counter.lastResult = counter.frames;
        counter.frames = 0;
        counter.windowStart = GetTicks();
    }
    return counter.lastResult;
}

}  // namespace zubo
