#pragma once
// The device's zone as the C library reads it from TZ (the --tz zone, else the host's own), kept
// current: its file is looked at once a second and read again when it was replaced, and each second's
// local time is worked out once.
#include <cstdint>

#include "platform/api/local_time.h"

namespace zubo::device {

// The local date and time (milliseconds 0) at an instant in whole seconds since the epoch, as the
// host's clock counts them; a leap second of a right/ zone shows as the second before it.
SYSTEMTIME LocalTimeAt(std::int64_t second);

// The instant at which the zone's clocks show this date and second of the day (0 ... 86399), as
// mktime finds it: a time that a change to summer time skips moves forward by the gap.
std::int64_t InstantOfLocalTime(int year, int month, int day, int secondOfDay);

}  // namespace zubo::device
