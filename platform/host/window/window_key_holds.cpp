/*
 * Counts the host keys that hold each virtual key and passes on the first press and the last
 * release. Each press counted needs its own release, unless all are let up together.
 */
#include "platform/host/window/window_key_holds.h"

#include <cstddef>

#include "platform/core/host_input.h"

namespace zubo::host {

void WindowKeyHolds::Change(int virtualKey, bool down) {
    if (virtualKey <= 0 || virtualKey >= static_cast<int>(held_.size())) return;
    std::uint8_t& held = held_[static_cast<std::size_t>(virtualKey)];
    // A release with a count of 0 is ignored, as when keys come up after ReleaseAll.
    if (down) {
        if (held++ == 0) device::HostKey(virtualKey, true);
    } else if (held > 0 && --held == 0) {
        device::HostKey(virtualKey, false);
    }
}

void WindowKeyHolds::ReleaseAll() {
    for (std::size_t key = 0; key < held_.size(); ++key) {
        if (held_[key] == 0) continue;
        held_[key] = 0;
        device::HostKey(static_cast<int>(key), false);
    }
}

}  // namespace zubo::host
