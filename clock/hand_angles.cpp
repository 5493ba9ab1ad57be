#include "clock/hand_angles.h"

namespace zubo {

HandAngles ComputeHandAngles(int hour, int minute, int second) {
    // A multiplication by the float nearest 1/60, never a division: the hands must land on the same
    // pixels on every machine.
    constexpr float k = 1.0f / 60.0f;
    const float s = static_cast<float>(second);
    const float m = static_cast<float>(minute) + s * k;
    return {(static_cast<float>(hour) + m * k) * 30.0f, m * 6.0f, s * 6.0f};
}

}  // namespace zubo
