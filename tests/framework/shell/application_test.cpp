/*
 * Checks an application's window from creation to destruction and the state that messages set on
 * it. Tests put input or messages into the device and either pump them one at a time with
 * PumpMessage or let Run do it; TestApp logs what arrives, after which the tests read the public
 * fields. The applications share g_app, the message queue and the window class name, so the order
 * in which they are made and destroyed matters.
 */
#include "framework/shell/application.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/objects/game_object.h"
#include "framework/objects/object_list.h"
#include "platform/api/keys.h"
#include "platform/core/host_input.h"
#include "platform/core/window_manager.h"
#include "tests/framework/shell/shell_fixture.h"

namespace zubo {
namespace {

// Left, top, right and bottom as a vector, which can be compared and printed in one expectation.
std::vector<LONG> RectOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return {rect.left, rect.top, rect.right, rect.bottom};
}

TEST_F(Shell, FullScreenApplicationOwnsATopmostActiveWindow) {
    auto app = std::make_unique<TestApp>();
    ASSERT_NE(app->window, nullptr);
    EXPECT_EQ(g_app, app.get());
    EXPECT_TRUE(app->running);
    EXPECT_TRUE(app->active);
    EXPECT_EQ(RectOf(app->window), (std::vector<LONG>{0, 0, 240, 320}));
    EXPECT_TRUE(device::FindLiveWindow(app->window)->topmost);
    EXPECT_EQ(device::RecordedFullScreenFlags(app->window), SHFS_HIDETASKBAR);
    EXPECT_EQ(device::ForegroundWindow(), app->window);
    EXPECT_EQ((std::vector<std::int32_t>{app->pointerX, app->pointerY, app->previousPointerX, app->previousPointerY}),
              (std::vector<std::int32_t>{0, 0, 0, 0}));
    EXPECT_FALSE(app->buttonDown);
    EXPECT_FALSE(app->doubleClicked);
    // The constructor's messages reach Application's own handler; its WM_PAINT left nothing waiting.
    EXPECT_TRUE(app->messages.empty());
    MSG message{};
    EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE));
    const HWND window = app->window;
    app.reset();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(g_app, nullptr);
}

TEST_F(Shell, WindowedApplicationSitsBelowTheTitleBar) {
    TestApp app(false);
    // The top edge at 26 leaves room for the title bar, while the bottom stays at 320: the window
    // is 294 high, not a full-height window moved down.
    EXPECT_EQ(RectOf(app.window), (std::vector<LONG>{0, 26, 240, 320}));
    EXPECT_FALSE(device::FindLiveWindow(app.window)->topmost);
    EXPECT_EQ(device::RecordedFullScreenFlags(app.window), SHFS_HIDESIPBUTTON);
    EXPECT_TRUE(app.active);
}

TEST_F(Shell, SecondApplicationFindsTheFirstAndMakesNoWindow) {
    auto first = std::make_unique<TestApp>();
    auto second = std::make_unique<TestApp>();
    EXPECT_EQ(second->window, nullptr);
    EXPECT_FALSE(second->running);
    // Run has to return at once here: without a window there is nothing whose closing could end a
    // loop.
    EXPECT_EQ(second->Run(), 0);
    EXPECT_EQ(second->frames, 0);
    EXPECT_TRUE(second->messages.empty());
    EXPECT_EQ(device::ForegroundWindow(), first->window);
    EXPECT_EQ(device::WindowsFrontToBack().size(), 1u);
    second.reset();
    EXPECT_EQ(g_app, nullptr);
    EXPECT_TRUE(IsWindow(first->window));
    // Destroying the second application left g_app null while the first still has its window. The
    // first is put back so that it is current again when its own destructor runs.
    g_app = first.get();
}

// Registering the same class name beforehand makes the application's own registration fail, since
// a class name can be registered once. The fixture's TearDown unregisters the name, so this class
// does not stay behind.
TEST_F(Shell, RegistrationFailureLeavesNoWindowAndNoLoop) {
    const WNDCLASSW taken{0, DefWindowProcW, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, kTestClass};
    ASSERT_NE(RegisterClassW(&taken), 0);
    TestApp app;
    EXPECT_EQ(app.window, nullptr);
    EXPECT_FALSE(app.running);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.frames, 0);
}

TEST_F(Shell, CloseClearsTheApplicationBeforeTheWindowGoesAndPostsNoQuit) {
    auto app = std::make_unique<TestApp>();
    // The hook keeps returning true, so only the close can end the loop.
    app->frame = [](TestApp&) {
        device::HostClose();
        return true;
    };
    bool checkedInsideClose = false;
    // Runs after Application has handled the message. At that point g_app and running are already
    // cleared but the window still exists; it is destroyed only afterwards.
    app->afterMessage = [&](TestApp& self, UINT message) {
        if (message != WM_CLOSE) return;
        checkedInsideClose = true;
        EXPECT_EQ(g_app, nullptr);
        EXPECT_FALSE(self.running);
        EXPECT_TRUE(IsWindow(self.window));
    };
    EXPECT_EQ(app->Run(), 0);
    // Without this check the expectations inside the hook could be skipped unnoticed.
    EXPECT_TRUE(checkedInsideClose);
    // The window is destroyed after WM_CLOSE, yet the application logs none of the messages that
    // go with it.
    EXPECT_EQ(app->messages.back(), WM_CLOSE);
    EXPECT_FALSE(IsWindow(app->window));
    MSG message{};
    EXPECT_FALSE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
    // The destructor's DestroyWindow finds the window gone and sends nothing.
    app.reset();
    EXPECT_FALSE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

// Unlike a close, deleting a live application posts WM_QUIT. It stays in the queue until the
// fixture's TearDown drains it; left there, it would end the next test's Run before its first
// frame.
TEST_F(Shell, DeletionClearsTheObjectsAndDestroysTheWindowWithAQuitNobodyReads) {
    auto app = std::make_unique<TestApp>();
    // Registers itself with the global list, and the application's destructor is what deletes it.
    new GameObject();
    const HWND window = app->window;
    app.reset();
    EXPECT_EQ(g_objects.CountObjects(), 0);
    EXPECT_FALSE(IsWindow(window));
    MSG message{};
    EXPECT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

TEST_F(Shell, StylusMessagesMoveThePointerAndSetTheButtonFlags) {
    TestApp app;
    // The steps build on one another: the previous pointer is the position before the step, even
    // when the stylus did not move. A double click sets doubleClicked but not buttonDown, and
    // lifting the stylus clears whichever is set. Coordinates travel as 16-bit words and are read
    // back unsigned, so -1 becomes 65535.
    const struct Step {
        void (*input)(int, int);
        int x;
        int y;
        std::vector<std::int32_t> pointer;  // x, y, previous x, previous y
        bool buttonDown;
        bool doubleClicked;
    } steps[] = {
        {device::HostStylusMove, 5, 6, {5, 6, 0, 0}, false, false},
        {device::HostStylusDown, 10, 20, {10, 20, 5, 6}, true, false},
        {device::HostStylusUp, 10, 20, {10, 20, 10, 20}, false, false},
        {device::HostStylusDoubleClick, 11, 21, {11, 21, 10, 20}, false, true},
        {device::HostStylusUp, 11, 21, {11, 21, 11, 21}, false, false},
        {device::HostStylusDown, -1, -1, {65535, 65535, 11, 21}, true, false},
    };
    for (const Step& step : steps) {
        step.input(step.x, step.y);
        ASSERT_EQ(PumpMessage(), 1);
        EXPECT_EQ((std::vector<std::int32_t>{app.pointerX, app.pointerY, app.previousPointerX, app.previousPointerY}),
                  step.pointer) << step.x << ", " << step.y;
        EXPECT_EQ(app.buttonDown, step.buttonDown) << step.x << ", " << step.y;
        EXPECT_EQ(app.doubleClicked, step.doubleClicked) << step.x << ", " << step.y;
    }
    // The last step left the stylus down on the device, which outlives the application.
    device::HostStylusUp(0, 0);
}

TEST_F(Shell, ActivationFollowsTheLowWordOnly) {
    TestApp app;
    // WM_ACTIVATE carries the activation in the low word and the minimized flag in the high word.
    // MAKELPARAM(WA_INACTIVE, 1) is 65536, so a test of the whole value against zero would take it
    // for active.
    const struct Case { WPARAM wParam; bool active; } cases[] = {
        {MAKELPARAM(WA_INACTIVE, 1), false}, {WA_CLICKACTIVE, true}, {WA_INACTIVE, false}, {MAKELPARAM(WA_ACTIVE, 1), true}};
    for (const Case& c : cases) {
        SendMessageW(app.window, WM_ACTIVATE, c.wParam, 0);
        EXPECT_EQ(app.active, c.active) << c.wParam;
    }
}

TEST_F(Shell, PumpMessageReportsNoneOneOrQuit) {
    TestApp app;
    EXPECT_EQ(PumpMessage(), 0);
    PostMessageW(app.window, WM_KEYDOWN, VK_UP, 1);
    EXPECT_EQ(PumpMessage(), 1);
    EXPECT_EQ(app.messages.back(), WM_KEYDOWN);
    PostQuitMessage(0);
    // The quit message is taken from the queue but not passed to the application, so the count
    // stays the same and the next pump finds nothing.
    const std::size_t seen = app.messages.size();
    EXPECT_EQ(PumpMessage(), -1);
    EXPECT_EQ(app.messages.size(), seen);
    EXPECT_EQ(PumpMessage(), 0);
}

}  // namespace
}  // namespace zubo
