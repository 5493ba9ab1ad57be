/*
 * Checks the backend that runs without a window: its virtual clock, the local time derived from
 * that clock, and its message box. Opening the backend switches the device to virtual time, which
 * then advances through polls and PassTime instead of the host's clock. Exact times can therefore
 * be expected.
 */
#include "platform/host/headless/headless_backend.h"

#include <gtest/gtest.h>

#include "platform/api/local_time.h"
#include "platform/core/device.h"

namespace zubo::host {
namespace {

class HeadlessBackendTest : public ::testing::Test {
protected:
    void TearDown() override {
        HeadlessBackend().close(nullptr);
        // The setting outlives the backend, so a start time left here would carry over into later
        // tests.
        device::CurrentSettings().startSecondOfDay.reset();
    }
};

TEST_F(HeadlessBackendTest, DeviceTimeMovesOnlyWhenTheDevicePollsOrSleeps) {
    ASSERT_TRUE(HeadlessBackend().open(nullptr));
    EXPECT_TRUE(device::UsesVirtualTime());
    const std::uint32_t start = device::Milliseconds();
    EXPECT_EQ(device::Milliseconds(), start);
    // However long the caller would wait, an empty poll is one millisecond of device time.
    HeadlessBackend().pollEvents(nullptr, 10);
    HeadlessBackend().pollEvents(nullptr, 0);
    EXPECT_EQ(device::Milliseconds() - start, 2u);
    device::PassTime(3600000);
    EXPECT_EQ(device::Milliseconds() - start, 3600002u);
}

TEST_F(HeadlessBackendTest, StartTimeIsTheLocalTimeAtTheStartOfThatSecond) {
    device::CurrentSettings().startSecondOfDay = 13 * 3600 + 30 * 60 + 59;
    ASSERT_TRUE(HeadlessBackend().open(nullptr));
    // The polls add up from case to case, one millisecond each: after 0, 999, 1000 and 2500 in
    // total the clock reads 13:30:59.000, 13:30:59.999, 13:31:00.000 and 13:31:01.500. Reordering
    // the cases would change the times expected.
    const struct Case {
        int polls;
        WORD hour, minute, second, milliseconds;
    } cases[] = {{0, 13, 30, 59, 0}, {999, 13, 30, 59, 999}, {1, 13, 31, 0, 0}, {1500, 13, 31, 1, 500}};
    for (const Case& c : cases) {
        for (int i = 0; i < c.polls; ++i) HeadlessBackend().pollEvents(nullptr, 10);
        SYSTEMTIME now{};
        GetLocalTime(&now);
        EXPECT_EQ(now.wHour, c.hour);
        EXPECT_EQ(now.wMinute, c.minute);
        EXPECT_EQ(now.wSecond, c.second);
        EXPECT_EQ(now.wMilliseconds, c.milliseconds);
    }
}

TEST_F(HeadlessBackendTest, MessageBoxIsToldOnStandardError) {
    ::testing::internal::CaptureStderr();
    HeadlessBackend().messageBox(nullptr, "Message Log", "-42");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Message Log: -42\n");
}

}  // namespace
}  // namespace zubo::host
