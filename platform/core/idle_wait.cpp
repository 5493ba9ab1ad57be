#include "platform/core/idle_wait.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/device.h"
#include "platform/core/device_object.h"
#include "platform/core/idle_work.h"
#include "platform/core/key_state.h"
#include "platform/time/local_clock.h"

namespace zubo::device {

namespace {

constexpr int kBriskWait = 10;
constexpr std::uint32_t kQuietAfter = 20;
// Waking a little after the second changed makes sure the new second is already readable.
constexpr int kPastTheSecond = 2;

struct IdleWaitState {
    std::uint32_t lastActivity = 0;
    int longestWait = 0;
};

IdleWaitState& State() { return CurrentPart<IdleWaitState>(DevicePart::IdleWait); }

std::uint32_t& LastActivity() { return State().lastActivity; }

int& LongestWait() { return State().longestWait; }

int WithinLimit(int milliseconds) {
    return LongestWait() > 0 ? std::min(milliseconds, LongestWait()) : milliseconds;
}

}  // namespace

void NoteDeviceActivity() { LastActivity() = Milliseconds(); }

int IdleWaitMilliseconds() {
    if (CurrentSettings().busy || WorkIsDueNow() || KeyChangesPending()) return 0;
    if (Milliseconds() - LastActivity() < kQuietAfter) return kBriskWait;
    const int untilNextSecond = 1000 - static_cast<int>(LocalTimeNow().wMilliseconds);
    return WithinLimit(untilNextSecond + kPastTheSecond);
}

void LimitIdleWait(int milliseconds) { LongestWait() = milliseconds; }

}  // namespace zubo::device
