#pragma once
// The device's local time of day: the host's local time, or a time set by --time or a script.

namespace zubo::device {

// From now on the device's local time is this second of the day (0 ... 86399), moving on with
// device time.
void SetLocalSecondOfDay(int secondOfDay);

}  // namespace zubo::device
