#pragma once
// The three hand angles of a time of day, in degrees clockwise from 12 o'clock.

namespace zubo {

struct HandAngles {
    float hour;
    float minute;
    float second;
};

// The angles for hour 0 ... 23, minute and second, in single precision; the hour angle runs up to 720.
HandAngles ComputeHandAngles(int hour, int minute, int second);

}  // namespace zubo
