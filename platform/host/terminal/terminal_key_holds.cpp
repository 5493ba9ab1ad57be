#include "platform/host/terminal/terminal_key_holds.h"

#include <algorithm>

#include "platform/core/host_input.h"
#include "platform/host/terminal/terminal_hold.h"

namespace zubo::host {

void TerminalKeyHolds::Press(int virtualKey, std::uint32_t now) {
    if (virtualKey < 0 || virtualKey >= static_cast<int>(held_.size())) return;
    const auto key = static_cast<std::size_t>(virtualKey);
    if (!held_[key]) {
        device::HostKey(virtualKey, true);
    } else if (MillisecondsUntil(pressedAt_[key] + kSeparatePressMs, now) > 0) {
        // Presses sent together (pasted, or sent by a program) are presses of their own.
        device::HostKey(virtualKey, false);
        device::HostKey(virtualKey, true);
    }
    // Otherwise the key repeats while held and stays down: one long press, as a held key on the device.
    held_[key] = true;
    pressedAt_[key] = now;
    releaseAt_[key] = now + kPressHoldMs;
}

void TerminalKeyHolds::ReleaseDue(std::uint32_t now) {
    for (std::size_t key = 0; key < held_.size(); ++key) {
        if (held_[key] && MillisecondsUntil(releaseAt_[key], now) <= 0) LetUp(key);
    }
}

void TerminalKeyHolds::ReleaseAll() {
    for (std::size_t key = 0; key < held_.size(); ++key) {
        if (held_[key]) LetUp(key);
    }
}

void TerminalKeyHolds::LetUp(std::size_t key) {
    held_[key] = false;
    device::HostKey(static_cast<int>(key), false);
}

int TerminalKeyHolds::UntilNextRelease(std::uint32_t now) const {
    int next = -1;
    for (std::size_t key = 0; key < held_.size(); ++key) {
        if (!held_[key]) continue;
        const int remaining = std::max(0, MillisecondsUntil(releaseAt_[key], now));
        next = next < 0 ? remaining : std::min(next, remaining);
    }
    return next;
}

}  // namespace zubo::host
