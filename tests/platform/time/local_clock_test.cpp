/*
 * Checks that a local time set by the second of the day moves on with device time, over midnight
 * and past the wrap of the 32-bit tick count. Each test turns on virtual time, sets its own start,
 * then steps the clock with PassTime, so the expected times are exact to the millisecond. The
 * clock is shared by the process, so no test relies on the time another one left.
 */
#include "platform/time/local_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/api/window.h"
#include "platform/core/device.h"

namespace zubo::device {
namespace {

struct TimeOfDay {
    int hour, minute, second, milliseconds;
    bool operator==(const TimeOfDay&) const = default;
};

TimeOfDay Now() {
    SYSTEMTIME time{};
    GetLocalTime(&time);
    return {time.wHour, time.wMinute, time.wSecond, time.wMilliseconds};
}

TEST(LocalClock, SetTimeMovesOnWithDeviceTime) {
    UseVirtualTime(true);
    SetLocalSecondOfDay(13 * 3600 + 30 * 60);
    EXPECT_EQ(Now(), (TimeOfDay{13, 30, 0, 0}));
    PassTime(999);
    EXPECT_EQ(Now(), (TimeOfDay{13, 30, 0, 999}));
    PassTime(1);
    EXPECT_EQ(Now(), (TimeOfDay{13, 30, 1, 0}));
    // Local time can also be set back, here by an hour, although device time only moved forward.
    SetLocalSecondOfDay(12 * 3600 + 30 * 60 + 1);
    EXPECT_EQ(Now(), (TimeOfDay{12, 30, 1, 0}));
}

TEST(LocalClock, PassingMidnightMovesTheDateOn) {
    UseVirtualTime(true);
    // 86399 is 23:59:59, the last second of the day.
    SetLocalSecondOfDay(86399);
    SYSTEMTIME before{};
    GetLocalTime(&before);
    PassTime(1000);
    SYSTEMTIME after{};
    GetLocalTime(&after);
    EXPECT_EQ(after.wHour, 0);
    EXPECT_EQ(after.wSecond, 0);
    // Weekdays run from 0 to 6, so the day after 6 is 0.
    EXPECT_EQ(after.wDayOfWeek, (before.wDayOfWeek + 1) % 7);
    // The test sets no date, so it may run on the last day of a month, when the next day is 1.
    EXPECT_TRUE(after.wDay == before.wDay + 1 || after.wDay == 1);
}

// TZ as it was, again at the end of a test that chose a zone.
class ChosenZone {
public:
    explicit ChosenZone(const char* zone) {
        // Copied before the zone is chosen, since getenv's pointer need not survive a change to
        // the environment.
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        CurrentSettings().timeZone = zone;
    }
    ~ChosenZone() {
        CurrentSettings().timeZone.clear();
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
    }

private:
    // Empty when TZ was not set at all, which is not the same as TZ set to an empty string.
    std::optional<std::string> saved_;
};

TEST(LocalClock, TimeGoesOnPastTheWrapOfTheTickCount) {
    // Fifty days in a zone without summer time, so that the time of day moves by exactly that much.
    const ChosenZone utc("UTC");
    UseVirtualTime(true);
    SetLocalSecondOfDay(10 * 3600 + 8 * 60 + 30);
    SYSTEMTIME set{};
    GetLocalTime(&set);
    const DWORD ticks = GetTickCount();
    // 2^32 ms is 49 d 17 h 02 min 47.296 s: the tick count comes round, local time does not.
    constexpr std::uint64_t kWrap = std::uint64_t{1} << 32;
    // From 10:08:30.000, 49 d 17:02:47.295 leads to 27:11:17.295, which is 03:11:17.295 on the
    // fiftieth day after.
    PassTime(kWrap - 1);
    EXPECT_EQ(GetTickCount(), ticks - 1);
    EXPECT_EQ(Now(), (TimeOfDay{3, 11, 17, 295}));
    PassTime(1);
    EXPECT_EQ(GetTickCount(), ticks);
    EXPECT_EQ(Now(), (TimeOfDay{3, 11, 17, 296}));
    SYSTEMTIME after{};
    GetLocalTime(&after);
    using namespace std::chrono;
    // Adding to sys_days carries over the ends of months and years, leap days included.
    const year_month_day expected{sys_days(year_month_day{year(set.wYear), month(set.wMonth), day(set.wDay)}) + days(50)};
    EXPECT_EQ(after.wYear, static_cast<int>(expected.year()));
    EXPECT_EQ(after.wMonth, static_cast<unsigned>(expected.month()));
    EXPECT_EQ(after.wDay, static_cast<unsigned>(expected.day()));
}

}  // namespace
}  // namespace zubo::device
