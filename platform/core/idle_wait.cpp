#include "platform/core/idle_wait.h"

#include <cstdint>

#include "platform/core/device.h"
#include "platform/core/idle_work.h"
#include "platform/core/key_state.h"
#include "platform/time/local_clock.h"

namespace zubo::device {

namespace {

constexpr int kBriskWait = 10;
constexpr std::uint32_t kQuietAfter = 20;
// Waking a little after the second changed makes sure the new second is already readable.
constexpr int kPastTheSecond = 2;

std::uint32_t& LastActivity() {
    static std::uint32_t last = 0;
    return last;
}

}  // namespace

void NoteDeviceActivity() { LastActivity() = Milliseconds(); }

int IdleWaitMilliseconds() {
    if (CurrentSettings().busy || WorkIsDueNow() || KeyChangesPending()) return 0;
    if (Milliseconds() - LastActivity() < kQuietAfter) return kBriskWait;
    const int untilNextSecond = 1000 - static_cast<int>(LocalTimeNow().wMilliseconds);
    return untilNextSecond + kPastTheSecond;
}

}  // namespace zubo::device
