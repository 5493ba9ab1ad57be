#include "platform/time/local_clock.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/api/local_time.h"
#include "platform/core/device.h"
#include "platform/core/device_object.h"

namespace zubo::device {

namespace {

using Milliseconds64 = std::chrono::milliseconds;
using LocalDays = std::chrono::sys_days;

// A fixed point of the device's local time: the local time that held at a given device time.
struct Anchor {
    LocalDays day;
    Milliseconds64 sinceMidnight;
    std::uint64_t deviceMilliseconds;
};

struct LocalClock {
    std::optional<Anchor> set;           // a time a script or the backend set
    std::optional<LocalDays> startDay;   // the host's day when --time first counted
    std::optional<Anchor> virtualStart;  // the host's time at the start of a virtual-time run
};

LocalClock& State() { return CurrentPart<LocalClock>(DevicePart::LocalClock); }

std::optional<Anchor>& SetAnchor() { return State().set; }

// The C library reads the zone that --tz chose from TZ, as `date` does; without one, TZ stays the
// host's own. TZ is the process's, so it is compared rather than remembered: another device may
// have put its own zone there.
void UseChosenZone() {
    const std::string& name = CurrentSettings().timeZone;
    if (name.empty()) return;
    const char* const applied = std::getenv("TZ");
    if (applied && name == applied) return;
    setenv("TZ", name.c_str(), 1);
}

// Seconds since the local 1970-01-01 00:00 at the instant utcSeconds, in the device's zone as it is
// now (tzset each time, so a changed host zone is followed).
std::int64_t LocalSecondsAt(std::time_t utcSeconds) {
    UseChosenZone();
    tzset();
    std::tm local{};
    localtime_r(&utcSeconds, &local);
    return static_cast<std::int64_t>(utcSeconds) + local.tm_gmtoff;
}

// The device's zone's local time now, as a day and the milliseconds since its midnight.
Anchor HostLocalNow() {
    const auto now = std::chrono::floor<Milliseconds64>(std::chrono::system_clock::now());
    const auto seconds = std::chrono::floor<std::chrono::seconds>(now);
    const Milliseconds64 local = std::chrono::seconds(LocalSecondsAt(seconds.time_since_epoch().count())) +
                                 (now - seconds);
    const auto day = std::chrono::floor<std::chrono::days>(local);
    return {LocalDays(day), local - day, MillisecondsSinceStart()};
}

// The anchor that the device's time runs from: a set time, --time at device start, the host's time
// once at the start of a virtual-time run, or none when the host's clock is read at every query.
std::optional<Anchor> CurrentAnchor() {
    if (SetAnchor()) return SetAnchor();
    const std::optional<int> start = CurrentSettings().startSecondOfDay;
    if (start) {
        std::optional<LocalDays>& today = State().startDay;
        if (!today) today = HostLocalNow().day;
        return Anchor{*today, std::chrono::seconds(*start), 0};
    }
    if (UsesVirtualTime()) {
        std::optional<Anchor>& atStart = State().virtualStart;
        if (!atStart) {
            atStart = HostLocalNow();
            atStart->sinceMidnight -= Milliseconds64(atStart->deviceMilliseconds);
            atStart->deviceMilliseconds = 0;
        }
        return atStart;
    }
    return std::nullopt;
}

SYSTEMTIME TimeOf(LocalDays day, Milliseconds64 sinceMidnight) {
    const auto wholeDays = std::chrono::floor<std::chrono::days>(sinceMidnight);
    day += wholeDays;
    sinceMidnight -= wholeDays;
    const std::chrono::year_month_day date(day);
    const std::chrono::hh_mm_ss<Milliseconds64> clock(sinceMidnight);
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(static_cast<int>(date.year()));
    time.wMonth = static_cast<WORD>(static_cast<unsigned>(date.month()));
    time.wDay = static_cast<WORD>(static_cast<unsigned>(date.day()));
    time.wDayOfWeek = static_cast<WORD>(std::chrono::weekday(day).c_encoding());
    time.wHour = static_cast<WORD>(clock.hours().count());
    time.wMinute = static_cast<WORD>(clock.minutes().count());
    time.wSecond = static_cast<WORD>(clock.seconds().count());
    time.wMilliseconds = static_cast<WORD>(clock.subseconds().count());
    return time;
}

}  // namespace

void SetLocalSecondOfDay(int secondOfDay) {
    const Anchor now = HostLocalNow();
    const std::optional<Anchor> current = CurrentAnchor();
    // The date stays the device's own; only the time of day is replaced, at the start of that second.
    LocalDays day = now.day;
    if (current) {
        const auto elapsed = current->sinceMidnight + Milliseconds64(now.deviceMilliseconds - current->deviceMilliseconds);
        day = current->day + std::chrono::floor<std::chrono::days>(elapsed);
    }
    SetAnchor() = Anchor{day, std::chrono::seconds(secondOfDay), now.deviceMilliseconds};
}

SYSTEMTIME LocalTimeNow() {
    const std::optional<Anchor> anchor = CurrentAnchor();
    if (!anchor) {
        const Anchor host = HostLocalNow();
        return TimeOf(host.day, host.sinceMidnight);
    }
    const Milliseconds64 elapsed(MillisecondsSinceStart() - anchor->deviceMilliseconds);
    return TimeOf(anchor->day, anchor->sinceMidnight + elapsed);
}

}  // namespace zubo::device

namespace zubo {

void GetLocalTime(SYSTEMTIME* time) {
    if (time) *time = device::LocalTimeNow();
}

}  // namespace zubo
