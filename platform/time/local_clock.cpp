#include "platform/time/local_clock.h"

namespace zubo::device {

void SetLocalSecondOfDay(int) {}

}  // namespace zubo::device
