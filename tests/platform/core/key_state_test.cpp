/*
 * Tests the queue between the host's key changes and the key state that a program polls. Quick
 * changes are held back and applied one after another, so a program that looks once a frame still
 * sees each press go down and up. A release waits until its press was polled or had a frame to be
 * seen.
 */
#include "platform/core/key_state.h"

#include <gtest/gtest.h>

#include "platform/api/keys.h"
#include "platform/core/device.h"
#include "platform/core/host_input.h"
#include "platform/core/idle_wait.h"
#include "tests/support/frame_polls.h"

namespace zubo::device {
namespace {

class KeyStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseVirtualTime(true);
        for (int key : {VK_LBUTTON, VK_RETURN, VK_UP}) SetKeyDown(key, false);
    }
};

TEST_F(KeyStateTest, EachOfQuickPressesReachesAProgramThatPollsOnceAFrame) {
    for (const int presses : {1, 4, 16}) {
        for (int i = 0; i < presses; ++i) {
            HostKey(VK_UP, true);
            HostKey(VK_UP, false);
        }
        // A press takes at least a frame down and a frame up, so 16 presses need 32 frames; 4 * 16
        // + 2 = 66 leaves room.
        EXPECT_EQ(test::PressesSeenInFrames(VK_UP, 4 * presses + 2), presses) << presses;
        EXPECT_EQ(GetAsyncKeyState(VK_UP), 0) << presses;
        EXPECT_FALSE(KeyChangesPending());
    }
}

TEST_F(KeyStateTest, EachOfQuickTapsReachesTheProgram) {
    for (int i = 0; i < 3; ++i) {
        HostStylusDown(10, 20);
        HostStylusUp(10, 20);
    }
    EXPECT_EQ(test::PressesSeenInFrames(VK_LBUTTON, 14), 3);
}

TEST_F(KeyStateTest, AReleaseWaitsUntilThePressWasSeen) {
    HostKey(VK_UP, true);
    HostKey(VK_UP, false);
    // The host has let go already, while the program's view still waits for both changes.
    EXPECT_FALSE(IsKeyHeldByHost(VK_UP));
    EXPECT_TRUE(KeyChangesPending());
    EXPECT_EQ(IdleWaitMilliseconds(), 0) << "queued changes keep the device brisk";
    ApplySeenKeyChanges();
    EXPECT_EQ(GetAsyncKeyState(VK_UP), static_cast<short>(0x8000));
    // The poll above saw the press, so the release may now be applied.
    ApplySeenKeyChanges();
    EXPECT_EQ(GetAsyncKeyState(VK_UP), 0);
    // A key that the program never polls is let go all the same once it had a frame to see it.
    HostKey(VK_RETURN, true);
    HostKey(VK_RETURN, false);
    MSG message{};
    EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_TRUE(IsKeyDown(VK_RETURN));
    EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_FALSE(IsKeyDown(VK_RETURN));
}

TEST_F(KeyStateTest, AFloodDropsWholePressesAndLeavesNoKeyDown) {
    for (int i = 0; i < 40; ++i) {
        HostKey(VK_UP, true);
        HostKey(VK_UP, false);
    }
    // A repeated press while the key is held is no change.
    EXPECT_FALSE(QueueKeyChange(VK_UP, false));
    // Of 40 presses 16 get through; the other 24 are dropped together with their releases, so the
    // key ends up.
    EXPECT_EQ(test::PressesSeenInFrames(VK_UP, 100), 16);
    EXPECT_EQ(GetAsyncKeyState(VK_UP), 0);
}

}  // namespace
}  // namespace zubo::device
