#include "platform/core/idle_wait.h"

#include <gtest/gtest.h>

#include "platform/core/device.h"
#include "platform/time/local_clock.h"

namespace zubo::device {
namespace {

class IdleWaitTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseVirtualTime(true);
        CurrentSettings().busy = false;
    }
    void TearDown() override { CurrentSettings().busy = false; }
};

TEST_F(IdleWaitTest, StaysBriskFor20MsAfterActivityThenWaitsForTheNextSecond) {
    SetLocalSecondOfDay(10 * 3600);
    PassTime(300);  // 300 ms into the second 10:00:00
    NoteDeviceActivity();
    EXPECT_EQ(IdleWaitMilliseconds(), 10);
    PassTime(19);
    EXPECT_EQ(IdleWaitMilliseconds(), 10);
    PassTime(1);
    // Quiet now: wake 2 ms after 10:00:01.
    EXPECT_EQ(IdleWaitMilliseconds(), 1000 - 320 + 2);
    PassTime(600);
    EXPECT_EQ(IdleWaitMilliseconds(), 1000 - 920 + 2);
}

TEST_F(IdleWaitTest, TheRedrawAfterAWaitForTheNextSecondWaitsForTheNextStraightAway) {
    SetLocalSecondOfDay(11 * 3600);
    NoteDeviceActivity();
    PassTime(20);
    ASSERT_EQ(IdleWaitMilliseconds(), 1000 - 20 + 2);
    PassTime(1000 - 20 + 2);
    // The second's redraw is presented: no brisk waits after it.
    NotePresent();
    PassTime(1);
    EXPECT_EQ(IdleWaitMilliseconds(), 1000 - 3 + 2);
    PassTime(1000 - 3 + 2);
    // A message taken, and the presents that follow it, keep the device brisk again.
    NoteDeviceActivity();
    NotePresent();
    EXPECT_EQ(IdleWaitMilliseconds(), 10);
    PassTime(10);
    NotePresent();
    EXPECT_EQ(IdleWaitMilliseconds(), 10);
    PassTime(20);
    EXPECT_EQ(IdleWaitMilliseconds(), 1000 - 32 + 2);
}

TEST_F(IdleWaitTest, BusyNeverWaits) {
    CurrentSettings().busy = true;
    NoteDeviceActivity();
    EXPECT_EQ(IdleWaitMilliseconds(), 0);
    PassTime(5000);
    EXPECT_EQ(IdleWaitMilliseconds(), 0);
}

}  // namespace
}  // namespace zubo::device
