/*
 * Opens and closes Display objects against the simulated device and checks what they leave behind:
 * the global display properties and colour key, the frame buffer's memory and the order of the GX
 * calls. The device's pixel format has to be chosen before a Display is constructed, because the
 * globals are filled in then. They outlive the Display, so the fixture clears them before each
 * test.
 */
#include "framework/graphics/display.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

#include "framework/graphics/pixel.h"
#include "framework/shell/application.h"
#include "platform/core/device.h"
#include "platform/gx/gx_state.h"

namespace zubo {
namespace {

constexpr LPCWSTR kClass = L"Display test";

// An application window for the display, forgotten again with its class and messages.
struct TestWindow {
    TestWindow() { application.emplace(kClass, kClass, true, nullptr, SW_SHOW); }
    // The application goes first, because Windows does not unregister a class that still has
    // windows. Messages left over are then removed without being dispatched, so that the next test
    // does not receive them.
    ~TestWindow() {
        application.reset();
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {}
        UnregisterClassW(kClass, nullptr);
        g_app = nullptr;
    }
    // Optional, so that the destructor can end the application before the rest of its cleanup; a
    // plain member would live until after the destructor's body.
    std::optional<Application> application;
};

class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_displayProps = {};
        g_colorKey = 0;
        device::ClearRecordedGxCalls();
    }
    // Runs after a failed assertion too, so a test that stops while 5-5-5 is set does not pass
    // that format on.
    void TearDown() override { device::CurrentSettings().format = device::PixelFormat::Rgb565; }
};

TEST_F(DisplayTest, OpeningSetsThePropertiesAndTheColourKeyInTheScreensLayout) {
    struct Case {
        device::PixelFormat format;
        DWORD ffFormat;
        std::uint16_t colorKey;
    };
    // Both keys are the colour (159, 0, 159): 159 * 31 / 255 = 19, and red's 19 is shifted by 11
    // bits in 5-6-5 but by 10 in 5-5-5.
    for (const Case c : {Case{device::PixelFormat::Rgb565, 0xA0, 0x9813}, Case{device::PixelFormat::Rgb555, 0x60, 0x4C13}}) {
        device::CurrentSettings().format = c.format;
        TestWindow window;
        ASSERT_NE(window.application->window, nullptr);
        // Declared after the window, so it is destroyed before the application it was given.
        const Display display(&*window.application, true);
        const GXDisplayProperties expected = GXGetDisplayProperties();
        EXPECT_EQ(std::memcmp(&g_displayProps, &expected, sizeof expected), 0);
        EXPECT_EQ(g_displayProps.ffFormat, c.ffFormat);
        EXPECT_EQ(g_colorKey, c.colorKey);
        EXPECT_TRUE(display.ready);
        ASSERT_NE(display.frameBuffer, nullptr);
        EXPECT_EQ(display.frameBuffer->width, 240);
        EXPECT_EQ(display.frameBuffer->height, 320);
        EXPECT_EQ(display.frameBuffer->pixels, device::ScreenPixels());
        EXPECT_TRUE(display.frameBuffer->borrowed);
    }
}

TEST_F(DisplayTest, DestructionEndsDrawingBeforeClosingAndLeavesTheMemoryAndGlobals) {
    TestWindow window;
    // Allocated by hand so that the test decides when destruction happens and can look at the
    // screen afterwards.
    auto* display = new Display(&*window.application, true);
    std::uint16_t* const screen = display->frameBuffer->pixels;
    ASSERT_EQ(screen, device::ScreenPixels());
    for (int i = 0; i < device::kScreenPixels; ++i) screen[i] = static_cast<std::uint16_t>(i * 7);
    // Drops the calls made by opening, leaving only the destructor's in the list.
    device::ClearRecordedGxCalls();
    delete display;
    using device::GxCall;
    EXPECT_EQ(device::RecordedGxCalls(), (std::vector<GxCall>{GxCall::EndDraw, GxCall::CloseDisplay}));
    // The frame buffer borrowed the device's memory, so the pointer is still valid here and the
    // picture must be unchanged.
    for (int i = 0; i < device::kScreenPixels; ++i) ASSERT_EQ(screen[i], static_cast<std::uint16_t>(i * 7)) << i;
    EXPECT_EQ(g_displayProps.cxWidth, 240u);
    EXPECT_EQ(g_colorKey, 0x9813);
}

TEST_F(DisplayTest, ConstructionCallsTheLibraryInOrderWithTheFullScreenFlag) {
    using device::GxCall;
    for (const bool fullScreen : {false, true}) {
        device::ClearRecordedGxCalls();
        { const Display display(nullptr, fullScreen); }
        EXPECT_EQ(device::LastOpenDisplayFlags(), fullScreen ? 1u : 0u);
        // The display lives only inside the inner braces, so the list covers construction and
        // destruction together.
        EXPECT_EQ(device::RecordedGxCalls(), (std::vector<GxCall>{GxCall::OpenDisplay, GxCall::BeginDraw,
                                                                  GxCall::GetDisplayProperties, GxCall::EndDraw,
                                                                  GxCall::CloseDisplay}));
    }
}

TEST_F(DisplayTest, WithoutAWindowTheFrameBufferIsMemoryThatNothingShows) {
    const Display display(nullptr, true);
    EXPECT_TRUE(display.ready);
    ASSERT_NE(display.frameBuffer->pixels, nullptr);
    // A null application still gives a ready display with usable pixels, but drawing into them
    // does not reach the screen.
    EXPECT_NE(display.frameBuffer->pixels, device::ScreenPixels());
}

}  // namespace
}  // namespace zubo
