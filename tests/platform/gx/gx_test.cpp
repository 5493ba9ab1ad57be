/*
 * Exercises the GX calls a program makes around its drawing and checks both their return values
 * and the state the device records behind them. Display, suspension, input capture, call record
 * and settings are shared by the whole process, so the order of calls matters: open, then draw or
 * suspend, then close. The fixture puts the display and the pixel format back between tests.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/api/gx.h"
#include "platform/core/device.h"
#include "platform/gx/gx_state.h"

namespace zubo {
namespace {

// Stands for a window handle; the library only tells a window from none.
const HWND kSomeWindow = reinterpret_cast<HWND>(static_cast<std::intptr_t>(0x10001));

class GxTest : public ::testing::Test {
protected:
    // Runs even after a failed ASSERT, so a display left open cannot make the next test's open be
    // refused. Closing with no display open just returns 0.
    void TearDown() override {
        GXCloseDisplay();
        device::CurrentSettings().format = device::PixelFormat::Rgb565;
    }
};

TEST_F(GxTest, PropertiesDescribeThePackedPortraitScreenInEitherLayout) {
    struct Case {
        device::PixelFormat format;
        DWORD ffFormat;
    };
    for (const Case c : {Case{device::PixelFormat::Rgb565, 0xA0}, Case{device::PixelFormat::Rgb555, 0x60}}) {
        device::CurrentSettings().format = c.format;
        const GXDisplayProperties props = GXGetDisplayProperties();
        EXPECT_EQ(props.cxWidth, 240u);
        EXPECT_EQ(props.cyHeight, 320u);
        EXPECT_EQ(props.cbxPitch, 2);
        // Rows are packed without padding: 240 pixels of 2 bytes make 480.
        EXPECT_EQ(props.cbyPitch, 480);
        EXPECT_EQ(props.cBPP, 16);
        EXPECT_EQ(props.ffFormat, c.ffFormat);
    }
}

TEST_F(GxTest, ADisplayOnAWindowDrawsIntoTheScreenUntilItCloses) {
    EXPECT_EQ(GXBeginDraw(), nullptr);
    ASSERT_EQ(GXOpenDisplay(kSomeWindow, GX_FULLSCREEN), 1);
    EXPECT_EQ(device::LastOpenDisplayFlags(), GX_FULLSCREEN);
    EXPECT_EQ(GXOpenDisplay(kSomeWindow, 0), 0) << "a second open is refused";
    // The refused open passed 0, so unchanged flags show that it left no trace.
    EXPECT_EQ(device::LastOpenDisplayFlags(), GX_FULLSCREEN);
    EXPECT_EQ(GXBeginDraw(), device::ScreenPixels());
    EXPECT_EQ(GXBeginDraw(), device::ScreenPixels()) << "the pointer stays the same";
    EXPECT_EQ(GXEndDraw(), 1);
    EXPECT_EQ(GXCloseDisplay(), 1);
    EXPECT_EQ(GXBeginDraw(), nullptr);
    EXPECT_EQ(GXEndDraw(), 0);
    EXPECT_EQ(GXCloseDisplay(), 0);
}

TEST_F(GxTest, ADisplayWithoutAWindowDrawsIntoMemoryOfItsOwn) {
    std::uint16_t* const screen = device::ScreenPixels();
    // A marker in the real screen: it must survive the fill below, while the display's own memory
    // must start zeroed at both its ends.
    screen[0] = 0x1234;
    ASSERT_EQ(GXOpenDisplay(nullptr, 0), 1);
    auto* const memory = static_cast<std::uint16_t*>(GXBeginDraw());
    ASSERT_NE(memory, nullptr);
    EXPECT_NE(memory, screen);
    EXPECT_EQ(memory[0], 0);
    EXPECT_EQ(memory[device::kScreenPixels - 1], 0);
    // The size is in bytes, two for each 16-bit pixel, so this writes the whole buffer up to its
    // last pixel.
    std::memset(memory, 0xFF, device::kScreenPixels * 2);
    EXPECT_EQ(screen[0], 0x1234) << "nothing of it reaches the screen";
}

// Three days of frames at one a second, two calls each: the record stays small and ends with the
// newest calls.
TEST_F(GxTest, TheRecordOfCallsKeepsTheNewestAndStaysBounded) {
    ASSERT_EQ(GXOpenDisplay(kSomeWindow, 0), 1);
    // 259200 frames make 518400 calls, all of which an unbounded record would keep.
    for (int frame = 0; frame < 3 * 24 * 3600; ++frame) {
        GXBeginDraw();
        GXEndDraw();
    }
    GXSuspend();
    const std::vector<device::GxCall>& calls = device::RecordedGxCalls();
    EXPECT_LE(calls.size(), device::kKeptGxCalls);
    // Has to stop the test on failure: calls.end() - 3 below is valid only with at least three
    // entries.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(std::vector<device::GxCall>(calls.end() - 3, calls.end()),
              (std::vector<device::GxCall>{device::GxCall::BeginDraw, device::GxCall::EndDraw, device::GxCall::Suspend}));
}

TEST_F(GxTest, SuspendHoldsUntilResumeOrTheDisplayCloses) {
    ASSERT_EQ(GXOpenDisplay(kSomeWindow, 0), 1);
    EXPECT_FALSE(device::IsDisplaySuspended());
    EXPECT_EQ(GXSuspend(), 1);
    EXPECT_TRUE(device::IsDisplaySuspended());
    EXPECT_EQ(GXResume(), 1);
    EXPECT_FALSE(device::IsDisplaySuspended());
    // Left without a resume on purpose, so that only the close can clear the suspension.
    GXSuspend();
    GXCloseDisplay();
    EXPECT_FALSE(device::IsDisplaySuspended());
}

TEST_F(GxTest, InputIsCapturedBetweenOpenAndClose) {
    EXPECT_EQ(GXOpenInput(), 1);
    EXPECT_TRUE(device::IsInputCaptured());
    EXPECT_EQ(GXCloseInput(), 1);
    EXPECT_FALSE(device::IsInputCaptured());
}

}  // namespace
}  // namespace zubo
