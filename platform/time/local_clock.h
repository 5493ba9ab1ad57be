#pragma once
// The device's local time of day: the host's local time (in the --tz zone when one is chosen), or a
// time set by --time or a script.
#include "platform/api/local_time.h"

namespace zubo::device {

// From now on the device's local time is this second of the day (0 ... 86399) on the device's
// date, moving on with device time; set as the host's clock is set, so a time that a change to
// summer time skips moves forward by the gap, and later changes of the zone's offset show.
void SetLocalSecondOfDay(int secondOfDay);

// The device's local time now: a set time plus the device time since it was set; else --time plus
// the device time since start; else, on virtual time, the host's local time at start plus device
// time; else the host's local time.
SYSTEMTIME LocalTimeNow();

}  // namespace zubo::device
