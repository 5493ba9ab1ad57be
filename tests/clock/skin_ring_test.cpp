#include "clock/skin_ring.h"

#include <gtest/gtest.h>

namespace zubo {
namespace {

TEST(SkinRing, StepsAroundTheBuiltInFaceAndThreeSkins) {
    struct Case {
        int index, delta, expected;
    } const cases[] = {
        {3, +1, 0}, {0, +1, 1}, {0, -1, 3}, {1, -1, 0}, {2, 0, 2},
        {7, 0, 3}, {-1, 0, 3}, {-7, 0, -3}, {-3, +1, 2}, {-3, -1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StepSkinIndex(c.index, c.delta, 3), c.expected) << c.index << " " << c.delta;
    }
}

TEST(SkinRing, WithoutSkinsEveryStepIsTheBuiltInFace) {
    for (int delta : {-1, 0, 1}) EXPECT_EQ(StepSkinIndex(0, delta, 0), 0);
}

}  // namespace
}  // namespace zubo
