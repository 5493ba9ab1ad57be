/*
 * Compares the three hand angles bit for bit, so that even a difference in the last place of a
 * float fails.
 */
#include "clock/hand_angles.h"

#include <bit>
#include <cstdint>

#include <gtest/gtest.h>

namespace zubo {
namespace {

TEST(HandAngles, AreBitExactSinglePrecisionProducts) {
    struct Case {
        int hour, minute, second;
        // For 06:15:30 the hour angle is 180 + 7.5 + 0.25 = 187.75 and the minute angle 90 + 3 =
        // 93. Hours past 12 are not folded back: 13:30 gives 390 + 15 = 405.
        std::uint32_t hourBits, minuteBits, secondBits;
    } const cases[] = {
        {13, 30, 0, 0x43ca8000, 0x43340000, 0x00000000},   // 405, 180, 0
        {6, 15, 30, 0x433bc000, 0x42ba0000, 0x43340000},   // 187.75, 93, 180
        {23, 59, 59, 0x4433ff77, 0x43b3f333, 0x43b10000},  // 719.99164, 359.9, 354
        {0, 0, 1, 0x3c08888a, 0x3dccccce, 0x40c00000},     // a division by 60 would give 0x3c088889
    };
    for (const Case& c : cases) {
        const HandAngles angles = ComputeHandAngles(c.hour, c.minute, c.second);
        // EXPECT_FLOAT_EQ would accept a few units in the last place, hence the comparison as
        // integers.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(angles.hour), c.hourBits) << c.hour << ":" << c.minute << ":" << c.second;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(angles.minute), c.minuteBits) << c.hour << ":" << c.minute << ":" << c.second;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(angles.second), c.secondBits) << c.hour << ":" << c.minute << ":" << c.second;
    }
}

}  // namespace
}  // namespace zubo
