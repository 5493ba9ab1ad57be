/*
 * Checks the order and timing of Run: messages are handled first, and a frame follows only when
 * the queue is empty and the application is active. A frame updates the global object list, then
 * calls OnFrame, then records the frame time. The tests steer the loop through TestApp's frame
 * hook and run on virtual time, so the millisecond values are exact.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/objects/game_object.h"
#include "framework/objects/object_list.h"
#include "platform/api/keys.h"
#include "platform/core/host_input.h"
#include "platform/core/idle_work.h"
#include "tests/framework/shell/shell_fixture.h"

namespace zubo {
namespace {

// Counts the updates the global list gives it.
class UpdateCounter : public GameObject {
public:
    // Borrows the counter, which has to outlive the updates. The default base constructor enters
    // the object in the global list, which owns it from then on.
    explicit UpdateCounter(int* updates) : updates_(updates) {}
    void OnFrameState1() override { ++*updates_; }

private:
    int* updates_;
};

TEST_F(Shell, FrameTimeIsOneBeforeRunTenInTheFirstFrameThenTheTimeBetweenFrames) {
    TestApp app;
    EXPECT_EQ(GetFrameTime(), 1);
    std::vector<std::int32_t> seen;
    app.frame = [&](TestApp& self) {
        seen.push_back(GetFrameTime());
        // Spends 30 ms inside the second frame. With the 1 ms of the empty queue the third frame
        // reads 31, and the fourth is back at 1.
        if (self.frames == 2) device::PassTime(30);
        return self.frames < 4;
    };
    EXPECT_EQ(app.Run(), 0);
    // Each pass over an empty queue lets 1 ms of device time pass.
    EXPECT_EQ(seen, (std::vector<std::int32_t>{10, 1, 31, 1}));
}

TEST_F(Shell, FalseFromOnFrameEndsTheLoopWithoutRecordingThatFrame) {
    TestApp app;
    app.frame = [](TestApp&) {
        device::PassTime(50);
        return false;
    };
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.frames, 1);
    // The 50 ms spent in the refused frame are not stored, so the first frame's value of 10
    // remains. Ending the loop this way also leaves running set.
    EXPECT_EQ(GetFrameTime(), 10);
    EXPECT_TRUE(app.running);
}

TEST_F(Shell, EachFrameUpdatesTheObjectsFirstAndRunsOnlyOnAnEmptyQueue) {
    TestApp app;
    int updates = 0;
    new UpdateCounter(&updates);
    for (int i = 0; i < 3; ++i) PostMessageW(app.window, WM_KEYDOWN, VK_UP, 1);
    app.frame = [&](TestApp& self) {
        // TestApp has already counted this frame when the hook runs, so equal numbers mean that
        // the objects were updated before OnFrame.
        EXPECT_EQ(updates, self.frames);
        EXPECT_EQ(std::count(self.messages.begin(), self.messages.end(), WM_KEYDOWN), 3);
        return self.frames < 2;
    };
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(updates, 2);
    g_objects.Clear();
}

int g_pollsUntilClose = 0;

// Idle work that closes the application once: starting from 20, the twentieth call does it, and
// later calls count below zero without effect.
void CloseAfterSomePolls() {
    if (--g_pollsUntilClose == 0) device::HostClose();
}

TEST_F(Shell, InactiveApplicationHandlesMessagesButRunsNoFrames) {
    TestApp app;
    int updates = 0;
    new UpdateCounter(&updates);
    SendMessageW(app.window, WM_ACTIVATE, MAKELPARAM(WA_INACTIVE, 1), 0);
    ASSERT_FALSE(app.active);
    PostMessageW(app.window, WM_MOUSEMOVE, 0, MAKELPARAM(7, 8));
    g_pollsUntilClose = 20;
    // With no frames there is no hook that could end the loop, so the close has to come from idle
    // work. It is removed after Run, or it would go on being called in later tests.
    device::AddIdleWork(CloseAfterSomePolls);
    EXPECT_EQ(app.Run(), 0);
    device::RemoveIdleWork(CloseAfterSomePolls);
    EXPECT_EQ(app.frames, 0);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(app.pointerX, 7);
    EXPECT_EQ(app.messages.back(), WM_CLOSE);
    g_objects.Clear();
}

TEST_F(Shell, QuitMessageEndsTheLoopWithRunningStillSet) {
    TestApp app;
    PostQuitMessage(5);
    // Run returns 0 whatever code the quit message carries, here 5.
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.frames, 0);
    EXPECT_TRUE(app.running);
}

TEST_F(Shell, FocusLossStopsFramesAndRegainingResumesThem) {
    TestApp app;
    app.frame = [](TestApp& self) {
        if (self.frames == 1) {
            device::HostFocus(false);
            device::HostFocus(true);
        }
        return self.frames < 2;
    };
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.frames, 2);
    // Losing and regaining the focus give two messages each. Both pairs are handled before the
    // second frame, which needs the application active again.
    const std::vector<UINT> tail(app.messages.end() - 4, app.messages.end());
    EXPECT_EQ(tail, (std::vector<UINT>{WM_ACTIVATE, WM_KILLFOCUS, WM_ACTIVATE, WM_SETFOCUS}));
}

}  // namespace
}  // namespace zubo
