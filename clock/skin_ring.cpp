#include "clock/skin_ring.h"

namespace zubo {

// Worked in 64 bits, so that a stored index at either end of the integers steps without overflow.
int StepSkinIndex(int index, int delta, int skinCount) {
    long long i = static_cast<long long>(index) + delta;
    if (i < 0) i = i + skinCount + 1;
    return static_cast<int>(i % (static_cast<long long>(skinCount) + 1));
}

}  // namespace zubo
