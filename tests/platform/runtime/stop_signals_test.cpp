#include "platform/runtime/stop_signals.h"

#include <gtest/gtest.h>

#include <csignal>

#include "platform/core/idle_work.h"
#include "tests/platform/core/recording_window.h"

namespace zubo::device {
namespace {

using StopSignals = RecordingWindowTest;

// A stop that comes while the window opens, before the handlers are in, neither ends the process
// nor is lost: it closes the window the regular way once the handlers take it.
TEST_F(StopSignals, AStopWhileTheyAreHeldClosesTheWindowOnceTheHandlersAreIn) {
    const HWND window = Make(WS_VISIBLE);
    runtime::HoldStopSignals(true);
    std::raise(SIGTERM);
    ASSERT_TRUE(runtime::CloseWindowOnStopSignals());
    runtime::HoldStopSignals(false);
    RunIdleWork();
    MSG message;
    bool closed = false;
    while (!closed && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        closed = message.hwnd == window && message.message == WM_CLOSE;
        if (!closed) DispatchMessageW(&message);
    }
    EXPECT_TRUE(closed);
}

}  // namespace
}  // namespace zubo::device
