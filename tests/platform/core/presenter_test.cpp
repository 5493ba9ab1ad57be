/*
 * Checks when PresentIfChanged hands the screen to the host backend: only after a change of pixels
 * or backlight, and at most once in 16 milliseconds. The fixture makes a copy of the headless
 * backend active, with a present function that notes the first pixel and the time. Tests write
 * straight into ScreenPixels, move virtual time with PassTime and call PresentIfChanged
 * themselves. Screen and night hours are shared by the whole program, so what a test changes is
 * put back.
 */
#include "platform/core/presenter.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/backlight.h"
#include "platform/core/device.h"
#include "platform/core/host_input.h"
#include "platform/host/backend.h"
#include "platform/host/headless/headless_backend.h"
#include "platform/time/local_clock.h"

namespace zubo::device {
namespace {

// Entry for entry these two belong together: one push to each for every recorded present.
std::vector<std::uint16_t> g_presentedFirstPixels;
std::vector<std::uint32_t> g_presentedAt;

bool RecordPresent(void*, const std::uint16_t* screen) {
    g_presentedFirstPixels.push_back(screen[0]);
    g_presentedAt.push_back(Milliseconds());
    return true;
}

// The headless backend with its present recorded.
class Presenter : public ::testing::Test {
protected:
    void SetUp() override {
        UseVirtualTime(true);
        backend_.present = RecordPresent;
        backend_.presents = true;
        host::SetActiveBackend(backend_);
        // Uses up the 16 milliseconds since any earlier present, so that the next call is not held
        // back. The second wait below does the same for the test itself.
        PassTime(16);
        PresentIfChanged();  // whatever earlier tests left on the screen
        PassTime(16);
        g_presentedFirstPixels.clear();
        g_presentedAt.clear();
    }

    void TearDown() override {
        // The old pixel is presented as well as restored, so that no change is left pending for
        // the next test.
        ScreenPixels()[0] = saved_;
        PassTime(16);
        PresentIfChanged();
        // Tests alter backend_ after making it active and expect that to count, so the active
        // backend must not stay tied to this object once the fixture is gone.
        host::SetActiveBackend(host::HeadlessBackend());
    }

    host::Backend backend_ = host::HeadlessBackend();
    std::uint16_t saved_ = ScreenPixels()[0];
};

TEST_F(Presenter, AScreenThatNobodySeesIsNeverPresented) {
    backend_.presents = false;
    ScreenPixels()[0] = 0x4321;
    PassTime(100);
    PresentIfChanged();
    EXPECT_TRUE(g_presentedAt.empty());
    backend_.presents = true;
}

TEST_F(Presenter, UnchangedScreenIsNotPresented) {
    PassTime(100);
    PresentIfChanged();
    EXPECT_TRUE(g_presentedAt.empty());
}

TEST_F(Presenter, ChangeIsPresentedAtOnceThenAtMostEvery16Milliseconds) {
    const std::uint32_t start = Milliseconds();
    ScreenPixels()[0] = 0x1234;
    PresentIfChanged();
    ScreenPixels()[0] = 0x5678;
    // The second value is on the screen from the start but must wait: the calls at 1 to 15
    // milliseconds present nothing, the one at 16 does. The extra call after the loop finds no
    // change.
    for (int millisecond = 1; millisecond <= 16; ++millisecond) {
        PassTime(1);
        PresentIfChanged();
    }
    PresentIfChanged();
    EXPECT_EQ(g_presentedFirstPixels, (std::vector<std::uint16_t>{0x1234, 0x5678}));
    EXPECT_EQ(g_presentedAt, (std::vector<std::uint32_t>{start, start + 16}));
}

TEST_F(Presenter, ChangesFarApartArePresentedOnceAndThenAreNoChange) {
    std::uint16_t* const screen = ScreenPixels();
    const std::uint16_t savedTop = screen[5 * kScreenWidth + 7];
    const std::uint16_t savedMiddle = screen[160 * kScreenWidth + 100];
    const std::uint16_t savedBottom = screen[319 * kScreenWidth + 239];
    // XOR makes each pixel differ from whatever it held. The three lie near the top, in the middle
    // and in the last pixel of the screen.
    screen[5 * kScreenWidth + 7] ^= 0x0101;
    screen[160 * kScreenWidth + 100] ^= 0x0202;
    screen[319 * kScreenWidth + 239] ^= 0x0404;
    PresentIfChanged();
    for (int k = 0; k < 3; ++k) {
        PassTime(16);
        PresentIfChanged();
    }
    EXPECT_EQ(g_presentedAt.size(), 1u);
    // A change in a row between the two that changed before is a change again.
    screen[160 * kScreenWidth + 100] = savedMiddle;
    PassTime(16);
    PresentIfChanged();
    EXPECT_EQ(g_presentedAt.size(), 2u);
    screen[5 * kScreenWidth + 7] = savedTop;
    screen[319 * kScreenWidth + 239] = savedBottom;
}

TEST_F(Presenter, ABacklightThatChangesIsPresentedOnTheSameScreen) {
    // Night runs from minute 1320 to minute 420 of the day at 25 percent. The clock then starts at
    // second 79199, one before 22:00, so the first 16 milliseconds stay in the day and the next
    // 1000 cross into the night.
    SetNightHours(NightHours{22 * 60, 7 * 60, 25});
    SetLocalSecondOfDay(22 * 3600 - 1);
    PassTime(16);
    PresentIfChanged();
    g_presentedAt.clear();
    PassTime(1000);
    PresentIfChanged();
    PassTime(16);
    PresentIfChanged();
    // No pixel changed, so the one present is due to the backlight, and the call 16 milliseconds
    // later finds nothing new.
    EXPECT_EQ(g_presentedAt.size(), 1u);
    EXPECT_EQ(BacklightPercent(), 25);
    SetNightHours(std::nullopt);
}

TEST_F(Presenter, APresentThatFailsEndsTheRunAsADisplayLost) {
    backend_.present = [](void*, const std::uint16_t*) { return false; };
    EXPECT_FALSE(DisplayWasLost());
    ScreenPixels()[0] = 0x0F0F;
    PassTime(16);
    PresentIfChanged();
    EXPECT_TRUE(DisplayWasLost());
    // TearDown presents once more, and that present must succeed.
    backend_.present = RecordPresent;
}

}  // namespace
}  // namespace zubo::device
