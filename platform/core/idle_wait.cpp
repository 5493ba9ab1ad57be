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
    int longestWait = 0;         // 0: no limit
    bool waitedForSecond = false;  // the last wait ran to the next second, and nothing happened since
};

IdleWaitState& State() { return CurrentPart<IdleWaitState>(DevicePart::IdleWait); }

int WithinLimit(int milliseconds) {
    const int longest = State().longestWait;
    return longest > 0 ? std::min(milliseconds, longest) : milliseconds;
}

}  // namespace

void NoteDeviceActivity() {
    State().lastActivity = Milliseconds();
    State().waitedForSecond = false;
}

// The first present after a wait for the next second is that second's redraw: a ticking clock then
// has nothing more to draw until the next one, so the device stays quiet.
void NotePresent() {
    if (!State().waitedForSecond) NoteDeviceActivity();
}

int IdleWaitMilliseconds() {
    IdleWaitState& state = State();
    if (CurrentSettings().busy || WorkIsDueNow() || KeyChangesPending()) return 0;
    if (!state.waitedForSecond && Milliseconds() - state.lastActivity < kQuietAfter) return kBriskWait;
    state.waitedForSecond = true;
    const int untilNextSecond = 1000 - static_cast<int>(LocalTimeNow().wMilliseconds);
    return WithinLimit(untilNextSecond + kPastTheSecond);
}

void LimitIdleWait(int milliseconds) { State().longestWait = milliseconds; }

}  // namespace zubo::device
