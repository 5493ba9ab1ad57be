/*
 * Holds the current device's settings, 16-bit screen and clock as parts made on first use. Real
 * time is steady_clock's distance from a start point, virtual time a plain counter. PassTime
 * sleeps for the one and adds to the other.
 */
#include "platform/core/device.h"

#include <array>
#include <chrono>
#include <thread>

#include "platform/core/device_object.h"

namespace zubo::device {

namespace {

struct ClockState {
    bool virtualTime = false;
    std::uint64_t virtualMilliseconds = 0;
    // Real time counts from the first use of the clock part.
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

using Screen = std::array<std::uint16_t, kScreenPixels>;

ClockState& Clock() { return CurrentPart<ClockState>(DevicePart::Clock); }

}  // namespace

Settings& CurrentSettings() { return CurrentPart<Settings>(DevicePart::Settings); }

std::uint16_t* ScreenPixels() { return CurrentPart<Screen>(DevicePart::Screen).data(); }

std::uint64_t MillisecondsSinceStart() {
    const ClockState& clock = Clock();
    if (clock.virtualTime) return clock.virtualMilliseconds;
    const auto elapsed = std::chrono::steady_clock::now() - clock.start;
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

std::uint32_t Milliseconds() { return static_cast<std::uint32_t>(MillisecondsSinceStart()); }

void UseVirtualTime(bool virtualTime) {
    ClockState& clock = Clock();
    // Read before the mode changes, so time runs on without a jump: leaving virtual time at 5000
    // puts start 5000 ms back, and the next reading continues from 5000.
    clock.virtualMilliseconds = MillisecondsSinceStart();
    clock.virtualTime = virtualTime;
    if (!virtualTime) clock.start = std::chrono::steady_clock::now() - std::chrono::milliseconds(clock.virtualMilliseconds);
}

bool UsesVirtualTime() { return Clock().virtualTime; }

void PassTime(std::uint64_t milliseconds) {
    ClockState& clock = Clock();
    if (clock.virtualTime) {
        clock.virtualMilliseconds += milliseconds;
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
}

}  // namespace zubo::device
