#pragma once
// The device's local date and time of day.
#include "platform/api/types.h"

namespace zubo {

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;      // 1 ... 12
    WORD wDayOfWeek;  // 0 = Sunday
    WORD wDay;        // 1 ... 31
    WORD wHour;       // 0 ... 23
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};

// Fills time with the device's local time; does nothing for null.
void GetLocalTime(SYSTEMTIME* time);

}  // namespace zubo
