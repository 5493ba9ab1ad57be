/*
 * Checks StepSkinIndex, which with 3 skins walks a ring of four positions, 0 to 3. The expected
 * values are the C++ remainder of index + delta + 4 by 4, so a far negative index stays negative:
 * -7 gives -3.
 */
#include "clock/skin_ring.h"

#include <climits>

#include <gtest/gtest.h>

namespace zubo {
namespace {

TEST(SkinRing, StepsAroundTheBuiltInFaceAndThreeSkins) {
    struct Case {
        int index, delta, expected;
    } const cases[] = {
        {3, +1, 0}, {0, +1, 1}, {0, -1, 3}, {1, -1, 0}, {2, 0, 2},
        {7, 0, 3}, {-1, 0, 3}, {-7, 0, -3}, {-3, +1, 2}, {-3, -1, 0},
        // Stored indices at the ends of the integers step without overflowing.
        {INT_MAX, 0, 3}, {INT_MAX, +1, 0}, {INT_MIN, 0, 0}, {INT_MIN, -1, -1},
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
