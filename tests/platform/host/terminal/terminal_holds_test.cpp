#include <gtest/gtest.h>

#include "platform/api/keys.h"
#include "platform/core/device.h"
#include "platform/host/terminal/terminal_key_holds.h"
#include "platform/host/terminal/terminal_stylus.h"

namespace zubo::host {
namespace {

TEST(TerminalKeyHolds, APressHoldsTheKeyAndARepeatExtendsTheHold) {
    TerminalKeyHolds keys;
    keys.Press(VK_UP, 1000);
    EXPECT_TRUE(device::IsKeyDown(VK_UP));
    EXPECT_EQ(keys.UntilNextRelease(1000), 80);
    keys.Press(VK_UP, 1050);
    keys.ReleaseDue(1129);
    EXPECT_TRUE(device::IsKeyDown(VK_UP));
    EXPECT_EQ(keys.UntilNextRelease(1129), 1);
    keys.ReleaseDue(1130);
    EXPECT_FALSE(device::IsKeyDown(VK_UP));
    EXPECT_EQ(keys.UntilNextRelease(1130), -1);
}

TEST(TerminalKeyHolds, HoldsLastAcrossTheCountersWrap) {
    TerminalKeyHolds keys;
    keys.Press(VK_APP1, 0xFFFFFFF0u);
    keys.ReleaseDue(0x3Fu);
    EXPECT_TRUE(device::IsKeyDown(VK_APP1));
    keys.ReleaseDue(0x40u);
    EXPECT_FALSE(device::IsKeyDown(VK_APP1));
    keys.Press(VK_DOWN, 5);
    keys.ReleaseAll();
    EXPECT_FALSE(device::IsKeyDown(VK_DOWN));
}

TEST(TerminalStylus, AQuickClickStaysDownUntilTheHoldEnds) {
    TerminalStylus stylus;
    stylus.Down({10, 20}, 1000);
    EXPECT_TRUE(device::IsKeyDown(VK_LBUTTON));
    stylus.Up({10, 20}, 1000);
    EXPECT_FALSE(stylus.Touching());
    EXPECT_EQ(stylus.UntilRelease(1010), 70);
    stylus.ReleaseDue(1079);
    EXPECT_TRUE(device::IsKeyDown(VK_LBUTTON));
    stylus.ReleaseDue(1080);
    EXPECT_FALSE(device::IsKeyDown(VK_LBUTTON));
    EXPECT_EQ(stylus.UntilRelease(1080), -1);
    // A press held longer than that lifts at once.
    stylus.Down({1, 2}, 2000);
    stylus.Up({3, 4}, 2200);
    EXPECT_FALSE(device::IsKeyDown(VK_LBUTTON));
}

}  // namespace
}  // namespace zubo::host
