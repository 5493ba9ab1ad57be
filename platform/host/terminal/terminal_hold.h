#pragma once
// How long a key press or a tap from the terminal is held down on the device, and the time left.
#include <cstdint>

namespace zubo::host {

// Longer than a key's repeat interval, so that a held key stays down between its repeats.
constexpr std::uint32_t kPressHoldMs = 80;
// Presses of one key closer together than this are separate presses: no terminal repeats a key so fast.
constexpr std::uint32_t kSeparatePressMs = 8;

// Milliseconds from now to the moment, negative once it has passed (right across the counter's wrap).
constexpr int MillisecondsUntil(std::uint32_t moment, std::uint32_t now) {
    return static_cast<std::int32_t>(moment - now);
}

}  // namespace zubo::host
