/*
 * Tests night dimming from the rule to the running device: which minutes of the day count as
 * night, how a colour is scaled by a percentage, and when the backlight level changes as the local
 * clock moves. The first two are tables of cases without state. The last sets night hours and
 * virtual time on the current device, then calls UpdateBacklight, whose result tells whether the
 * level changed.
 */
#include "platform/core/backlight.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/device.h"
#include "platform/time/local_clock.h"

namespace zubo::device {
namespace {

constexpr int At(int hour, int minute) { return hour * 60 + minute; }

TEST(Backlight, NightHoursIncludeTheirStartAndEndBeforeTheirEnd) {
    const NightHours overnight{At(22, 0), At(7, 0), 25};
    const NightHours daytime{At(8, 30), At(17, 0), 25};
    const struct Case {
        const NightHours& night;
        int minute;
        bool dim;
    } cases[] = {
        {overnight, At(21, 59), false}, {overnight, At(22, 0), true},  {overnight, At(23, 59), true},
        {overnight, At(0, 0), true},    {overnight, At(6, 59), true},  {overnight, At(7, 0), false},
        {overnight, At(12, 0), false},  {daytime, At(8, 29), false},   {daytime, At(8, 30), true},
        {daytime, At(16, 59), true},    {daytime, At(17, 0), false},   {daytime, At(0, 0), false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsNightAt(c.night, c.minute), c.dim) << c.minute;
}

TEST(Backlight, EachChannelIsScaledAndRoundedDown) {
    const struct Case {
        std::uint32_t rgb;
        int percent;
        std::uint32_t dimmed;
    } cases[] = {
        {0xFFFFFF, 25, 0x3F3F3F}, {0xFFFFFF, 100, 0xFFFFFF}, {0xFFFFFF, 1, 0x020202}, {0x010203, 99, 0x000102},
        {0xC86432, 50, 0x643219}, {0x030303, 34, 0x010101}, {0x000000, 25, 0x000000}, {0x9C009C, 40, 0x3E003E},
    };
    // Each channel is scaled on its own: 0x9C at 40 percent is 156 * 40 / 100 = 62.4, kept as 62
    // or 0x3E.
    for (const Case& c : cases) {
        EXPECT_EQ(DimPixel(c.rgb, c.percent), c.dimmed) << std::hex << c.rgb << " at " << std::dec << c.percent;
        std::vector<std::uint8_t> channels{static_cast<std::uint8_t>(c.rgb >> 16), static_cast<std::uint8_t>(c.rgb >> 8),
                                           static_cast<std::uint8_t>(c.rgb)};
        // The length counts bytes, not pixels, and the byte form must agree with DimPixel.
        DimChannels(channels.data(), channels.size(), c.percent);
        EXPECT_EQ(static_cast<std::uint32_t>(channels[0] << 16 | channels[1] << 8 | channels[2]), c.dimmed);
    }
}

TEST(Backlight, FollowsTheLocalTimeAcrossTheNightsEdgesAndIsFullWithoutNightHours) {
    UseVirtualTime(true);
    SetNightHours(NightHours{At(22, 0), At(7, 0), 40});
    SetLocalSecondOfDay(At(21, 59) * 60 + 59);
    UpdateBacklight();
    EXPECT_EQ(BacklightPercent(), 100);
    PassTime(999);
    // At 21:59:59.999 it is still minute 21:59; one more millisecond starts 22:00 and the night.
    EXPECT_FALSE(UpdateBacklight());
    PassTime(1);
    EXPECT_TRUE(UpdateBacklight());
    EXPECT_EQ(BacklightPercent(), 40);
    EXPECT_FALSE(UpdateBacklight());
    SetLocalSecondOfDay(At(7, 0) * 60);
    EXPECT_TRUE(UpdateBacklight());
    EXPECT_EQ(BacklightPercent(), 100);
    SetLocalSecondOfDay(At(23, 0) * 60);
    UpdateBacklight();
    // Taking the night hours away restores full light at once, so the update after it finds
    // nothing to change.
    SetNightHours(std::nullopt);
    EXPECT_EQ(BacklightPercent(), 100);
    EXPECT_FALSE(UpdateBacklight());
}

}  // namespace
}  // namespace zubo::device
