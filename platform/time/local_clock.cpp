#include "platform/time/local_clock.h"

#include <chrono>
#include <cstdint>
#include <optional>

#include "platform/api/local_time.h"
#include "platform/core/device.h"
#include "platform/core/device_object.h"
#include "platform/time/local_zone.h"

namespace zubo::device {

namespace {

// A fixed point of the device's clock: the instant (milliseconds since the epoch, as the host's
// clock counts them) that held at a given device time. Local time follows from the zone, so it
// moves across a change to or from summer time as the host's clock does.
struct Anchor {
    std::int64_t instantMs;
    std::uint64_t deviceMilliseconds;
};

struct ClockState {
    std::optional<Anchor> set;           // a time set by a script or at a headless start
    std::optional<Anchor> timeAtStart;   // --time on the host's clock
    int timeAtStartSecond = -1;          // the --time second that timeAtStart was made for
    std::optional<Anchor> virtualStart;  // the host's time at the start of a virtual-time run
};

ClockState& State() { return CurrentPart<ClockState>(DevicePart::LocalClock); }

std::int64_t HostInstantMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::int64_t FloorSeconds(std::int64_t milliseconds) {
    return milliseconds >= 0 ? milliseconds / 1000 : -((-milliseconds + 999) / 1000);
}

// The instant of a time of day on the date that the device's clock shows at instantMs.
std::int64_t InstantOfTimeOnDateAt(std::int64_t instantMs, int secondOfDay) {
    const SYSTEMTIME date = LocalTimeAt(FloorSeconds(instantMs));
    return InstantOfLocalTime(date.wYear, date.wMonth, date.wDay, secondOfDay) * 1000;
}

// The anchor that the device's time runs from: a set time, --time at device start, the host's time
// once at the start of a virtual-time run, or none when the host's clock is read at every query.
std::optional<Anchor> CurrentAnchor() {
    ClockState& state = State();
    if (state.set) return state.set;
    if (const std::optional<int> start = CurrentSettings().startSecondOfDay) {
        if (state.timeAtStartSecond != *start) {
            state.timeAtStart = Anchor{InstantOfTimeOnDateAt(HostInstantMs(), *start), 0};
            state.timeAtStartSecond = *start;
        }
        return state.timeAtStart;
    }
    if (UsesVirtualTime()) {
        if (!state.virtualStart) {
            state.virtualStart = Anchor{HostInstantMs() - static_cast<std::int64_t>(MillisecondsSinceStart()), 0};
        }
        return state.virtualStart;
    }
    return std::nullopt;
}

// The instant that the device's clock shows now.
std::int64_t DeviceInstantMs() {
    const std::optional<Anchor> anchor = CurrentAnchor();
    if (!anchor) return HostInstantMs();
    return anchor->instantMs + static_cast<std::int64_t>(MillisecondsSinceStart() - anchor->deviceMilliseconds);
}

}  // namespace

void SetLocalSecondOfDay(int secondOfDay) {
    // The date stays the device's own; the time is set as the host's clock is set (`date -s`), so a
    // time that summer time skips moves forward by the gap.
    State().set = Anchor{InstantOfTimeOnDateAt(DeviceInstantMs(), secondOfDay), MillisecondsSinceStart()};
}

SYSTEMTIME LocalTimeNow() {
    const std::int64_t instantMs = DeviceInstantMs();
    const std::int64_t second = FloorSeconds(instantMs);
    SYSTEMTIME time = LocalTimeAt(second);
    time.wMilliseconds = static_cast<WORD>(instantMs - second * 1000);
    return time;
}

}  // namespace zubo::device

namespace zubo {

void GetLocalTime(SYSTEMTIME* time) {
    if (time) *time = device::LocalTimeNow();
}

}  // namespace zubo
