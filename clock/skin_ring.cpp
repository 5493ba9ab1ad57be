#include "clock/skin_ring.h"

namespace zubo {

int StepSkinIndex(int index, int delta, int skinCount) {
    int i = index + delta;
    if (i < 0) i = i + skinCount + 1;
    return i % (skinCount + 1);
}

}  // namespace zubo
