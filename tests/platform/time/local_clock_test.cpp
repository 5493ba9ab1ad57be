#include "platform/time/local_clock.h"

#include <gtest/gtest.h>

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
    SetLocalSecondOfDay(12 * 3600 + 30 * 60 + 1);
    EXPECT_EQ(Now(), (TimeOfDay{12, 30, 1, 0}));
}

TEST(LocalClock, PassingMidnightMovesTheDateOn) {
    UseVirtualTime(true);
    SetLocalSecondOfDay(86399);
    SYSTEMTIME before{};
    GetLocalTime(&before);
    PassTime(1000);
    SYSTEMTIME after{};
    GetLocalTime(&after);
    EXPECT_EQ(after.wHour, 0);
    EXPECT_EQ(after.wSecond, 0);
    EXPECT_EQ(after.wDayOfWeek, (before.wDayOfWeek + 1) % 7);
    EXPECT_TRUE(after.wDay == before.wDay + 1 || after.wDay == 1);
}

}  // namespace
}  // namespace zubo::device
