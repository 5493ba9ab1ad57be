/*
 * Pins down the arithmetic that packs 8-bit channels into a 16-bit pixel and unpacks them again.
 * Both directions follow the global display format, which a scoped object sets for each case and
 * then restores. Both truncate, so packing an unpacked pixel can lose a level; the last test
 * states exactly where.
 */
#include "framework/graphics/pixel.h"

#include <gtest/gtest.h>

#include "tests/framework/graphics/display_format.h"

namespace zubo {
namespace {

using testing::kFormat555;
using testing::kFormat565;
using testing::ScopedDisplayFormat;

struct MakeCase {
    DWORD format;
    int red, green, blue;
    std::uint16_t expected;
};

TEST(MakePixel, ScalesEachChannelToItsFieldByTruncation) {
    constexpr DWORD kBoth = kfDirect | kfDirect565 | kfDirect555;
    // For example, 128 in 5-6-5 gives 128 * 31 / 255 = 15 for red and blue and 128 * 63 / 255 = 31
    // for green, together 0x7BEF. When both layout bits are set, 5-6-5 wins.
    const MakeCase cases[] = {
        {kFormat565, 255, 255, 255, 0xFFFF}, {kFormat565, 255, 0, 0, 0xF800},   {kFormat565, 0, 255, 0, 0x07E0},
        {kFormat565, 255, 255, 0, 0xFFE0},   {kFormat565, 254, 254, 254, 0xF7DE}, {kFormat565, 159, 0, 159, 0x9813},
        {kFormat565, 0, 0, 0, 0x0000},       {kFormat565, 128, 128, 128, 0x7BEF}, {kFormat555, 255, 255, 255, 0x7FFF},
        {kFormat555, 0, 255, 0, 0x03E0},     {kFormat555, 159, 0, 159, 0x4C13},  {kFormat555, 128, 128, 128, 0x3DEF},
        {kBoth, 255, 255, 255, 0xFFFF},      {kBoth, 0, 255, 0, 0x07E0},         {kBoth, 159, 0, 159, 0x9813},
        // Without a layout the channels are simply or-ed together.
        {0, 159, 0, 159, 0x009F},            {0, 255, 255, 255, 0x00FF},         {kfDirect, 1, 2, 4, 0x0007},
    };
    for (const MakeCase& c : cases) {
        const ScopedDisplayFormat format(c.format);
        EXPECT_EQ(MakePixel(c.red, c.green, c.blue), c.expected)
            << std::hex << c.format << std::dec << " " << c.red << "," << c.green << "," << c.blue;
    }
}

// The expected values use integer division, so a result that rounding pushes off by one shows up.
// Only 255 reaches a full field: 254 gives red 30, not 31.
TEST(MakePixel, EveryChannelValueGivesTheFloorOfItsExactScale) {
    const ScopedDisplayFormat format(kFormat565);
    for (int v = 0; v <= 255; ++v) {
        EXPECT_EQ(MakePixel(v, 0, 0), (v * 31 / 255) << 11) << v;
        EXPECT_EQ(MakePixel(0, v, 0), (v * 63 / 255) << 5) << v;
        EXPECT_EQ(MakePixel(0, 0, v), v * 31 / 255) << v;
    }
}

// Channels are neither clamped nor masked, so callers must keep them within 0 to 255.
TEST(MakePixel, AChannelAboveItsRangeSpillsIntoTheNextField) {
    const ScopedDisplayFormat format(kFormat565);
    EXPECT_EQ(MakePixel(0, 0, 510), 0x003E);  // blue 62: green's lowest bit and blue 30
    EXPECT_EQ(MakePixel(510, 0, 0), 0xF000);  // red 62 loses its top bit to the 16-bit cut
}

struct SplitCase {
    DWORD format;
    std::uint16_t pixel;
    int red, green, blue;
};

TEST(SplitPixel, WidensEachFieldByTruncation) {
    const SplitCase cases[] = {
        {kFormat565, 0xFFFF, 255, 255, 255}, {kFormat565, 0x0821, 8, 4, 8}, {kFormat565, 0x0000, 0, 0, 0},
        {kFormat565, 0xF800, 255, 0, 0},     {kFormat555, 0x7FFF, 255, 255, 255}, {kFormat555, 0x0421, 8, 8, 8},
        {kFormat555, 0x8000, 0, 0, 0},  // bit 15 is not part of any 5-5-5 field
    };
    for (const SplitCase& c : cases) {
        const ScopedDisplayFormat format(c.format);
        // Starting from -1, which no field widens to, shows that each output was written.
        int red = -1, green = -1, blue = -1;
        SplitPixel(c.pixel, red, green, blue);
        EXPECT_EQ(red, c.red) << std::hex << c.pixel;
        EXPECT_EQ(green, c.green) << std::hex << c.pixel;
        EXPECT_EQ(blue, c.blue) << std::hex << c.pixel;
    }
}

// Callers that may run without a layout must give the outputs a value first.
TEST(SplitPixel, LeavesTheOutputsAloneWithoutALayout) {
    const ScopedDisplayFormat format(kfDirect);
    int red = 7, green = 8, blue = 9;
    SplitPixel(0xFFFF, red, green, blue);
    EXPECT_EQ(red, 7);
    EXPECT_EQ(green, 8);
    EXPECT_EQ(blue, 9);
}

TEST(SplitPixel, ARoundTripLosesOneLevelExceptAtTheEnds) {
    const ScopedDisplayFormat format(kFormat565);
    for (int field = 0; field <= 31; ++field) {
        int red = 0, green = 0, blue = 0;
        SplitPixel(static_cast<std::uint16_t>(field << 11 | field), red, green, blue);
        const std::uint16_t again = MakePixel(red, green, blue);
        // Field 10 widens to 10 * 255 / 31 = 82, and 82 * 31 / 255 comes back as 9. Only 0 and 31
        // widen without a remainder and so survive.
        const int expected = field == 0 || field == 31 ? field : field - 1;
        EXPECT_EQ(again >> 11, expected) << field;
        EXPECT_EQ(again & 31, expected) << field;
    }
    for (int field = 0; field <= 63; ++field) {
        int red = 0, green = 0, blue = 0;
        SplitPixel(static_cast<std::uint16_t>(field << 5), red, green, blue);
        // 63 and 255 share the factor 3, so fields 21 and 42 widen exactly, to 85 and 170, and are
        // kept as the two ends are. Field 20 becomes 80 and returns as 19.
        const bool kept = field == 0 || field == 21 || field == 42 || field == 63;
        EXPECT_EQ(MakePixel(red, green, blue) >> 5, kept ? field : field - 1) << field;
    }
}

}  // namespace
}  // namespace zubo
