/*
 * Checks how presses and touches, which arrive as single moments, become key state that polling
 * code can see. The tests hand their own times to the key holds instead of sleeping, then read the
 * result through the device's key functions or simulated frames. That key state is shared and
 * outlives the tested objects, so the tests that count presses first set their key up.
 */
#include <gtest/gtest.h>

#include "platform/api/keys.h"
#include "platform/core/device.h"
#include "platform/core/key_state.h"
#include "platform/host/terminal/terminal_key_holds.h"
#include "platform/host/terminal/terminal_stylus.h"
#include "tests/support/frame_polls.h"

namespace zubo::host {
namespace {

TEST(TerminalKeyHolds, APressHoldsTheKeyAndARepeatExtendsTheHold) {
    TerminalKeyHolds keys;
    keys.Press(VK_UP, 1000);
    EXPECT_TRUE(device::IsKeyHeldByHost(VK_UP));
    EXPECT_EQ(keys.UntilNextRelease(1000), 80);
    // The second press moves the release from 1080 to 1130, so 1 is left at 1129; -1 means that no
    // release is due.
    keys.Press(VK_UP, 1050);
    keys.ReleaseDue(1129);
    EXPECT_TRUE(device::IsKeyHeldByHost(VK_UP));
    EXPECT_EQ(keys.UntilNextRelease(1129), 1);
    keys.ReleaseDue(1130);
    EXPECT_FALSE(device::IsKeyHeldByHost(VK_UP));
    EXPECT_EQ(keys.UntilNextRelease(1130), -1);
}

TEST(TerminalKeyHolds, HoldsLastAcrossTheCountersWrap) {
    TerminalKeyHolds keys;
    // 0xFFFFFFF0 + 80 wraps round to 0x40, the first time at which the key may be up.
    keys.Press(VK_APP1, 0xFFFFFFF0u);
    keys.ReleaseDue(0x3Fu);
    EXPECT_TRUE(device::IsKeyHeldByHost(VK_APP1));
    keys.ReleaseDue(0x40u);
    EXPECT_FALSE(device::IsKeyHeldByHost(VK_APP1));
    keys.Press(VK_DOWN, 5);
    keys.ReleaseAll();
    EXPECT_FALSE(device::IsKeyHeldByHost(VK_DOWN));
}

TEST(TerminalKeyHolds, PressesSentTogetherArePressesOfTheirOwnAndRepeatsAreNot) {
    device::UseVirtualTime(true);
    const struct Case {
        std::vector<std::uint32_t> pressedAt;
        int presses;
    } cases[] = {
        {{1000, 1000, 1001, 1003}, 4},   // four keys in one write, as a paste or tmux send-keys
        {{1000, 1033, 1066, 1099}, 1},   // a held key repeating
        {{1000, 1007, 1040}, 2},
    };
    // Gaps of 0 to 7 count as new presses and gaps of 33 as repeats, so 1000, 1007, 1040 gives
    // two.
    for (const Case& c : cases) {
        device::SetKeyDown(VK_UP, false);
        TerminalKeyHolds keys;
        for (const std::uint32_t at : c.pressedAt) keys.Press(VK_UP, at);
        keys.ReleaseAll();
        EXPECT_EQ(test::PressesSeenInFrames(VK_UP, 4 * static_cast<int>(c.pressedAt.size()) + 2), c.presses)
            << c.pressedAt.size() << " presses from " << c.pressedAt.front();
    }
}

TEST(TerminalStylus, AClickWhosePressAndReleaseCameTogetherIsATap) {
    device::UseVirtualTime(true);
    device::SetKeyDown(VK_LBUTTON, false);
    TerminalStylus stylus;
    stylus.Down({10, 20});
    stylus.Up({10, 20});
    // The touch is over at once, yet the frames polled afterwards must still find one press.
    EXPECT_FALSE(stylus.Touching());
    EXPECT_EQ(test::PressesSeenInFrames(VK_LBUTTON, 4), 1);
    EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), 0);
}

}  // namespace
}  // namespace zubo::host
