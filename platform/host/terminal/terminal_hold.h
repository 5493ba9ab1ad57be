#pragma once
// How long a key press or a tap from the terminal is held down on the device, and the time left.
#include <cstdint>

namespace zubo::host {

// Long enough for a program that polls GetAsyncKeyState every frame to see the press.
constexpr std::uint32_t kPressHoldMs = 80;

// Milliseconds from now to the moment, negative once it has passed (right across the counter's wrap).
constexpr int MillisecondsUntil(std::uint32_t moment, std::uint32_t now) {
    return static_cast<std::int32_t>(moment - now);
}

}  // namespace zubo::host
