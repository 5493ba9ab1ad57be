/*
 * Exercises the message queue behind PeekMessageW, GetMessageW and DispatchMessageW: posting
 * order, filters, quitting, destroyed windows and idle work. The fixture runs on virtual time, so
 * the clock moves only when the queue or a test moves it, and waiting can be measured to the
 * millisecond. An empty queue runs the registered idle functions and lets a millisecond pass;
 * GetMessageW goes on doing so until a message turns up. Idle functions stay registered beyond a
 * call, so each test removes the one it added.
 */
#include <gtest/gtest.h>

#include "platform/core/idle_work.h"
#include "tests/platform/core/recording_window.h"

namespace zubo::device {
namespace {

using MessageQueue = RecordingWindowTest;

// Neighbouring numbers, so that a range holding just kSecond can be shown to leave kFirst out.
constexpr UINT kFirst = 0x0400;
constexpr UINT kSecond = 0x0401;

TEST_F(MessageQueue, NoRemoveLeavesTheMessageAndRemoveTakesItInPostingOrder) {
    const HWND window = Make(WS_POPUP);
    ASSERT_TRUE(PostMessageW(window, kFirst, 1, 2));
    ASSERT_TRUE(PostMessageW(nullptr, kSecond, 3, 4));
    MSG message{};
    // Peeking twice shows that the first look did not use the message up.
    for (int peek = 0; peek < 2; ++peek) {
        ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE));
        EXPECT_EQ(message.message, kFirst);
    }
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ((Received{message.hwnd, message.message, message.wParam, message.lParam}), (Received{window, kFirst, 1, 2}));
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ((Received{message.hwnd, message.message, message.wParam, message.lParam}), (Received{nullptr, kSecond, 3, 4}));
    EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueue, FiltersByWindowAndRange) {
    const HWND window = Make(WS_POPUP);
    PostMessageW(nullptr, kFirst, 0, 0);
    PostMessageW(window, kSecond, 0, 0);
    MSG message{};
    // The message posted first belongs to no window, so a filter by window must pass over it.
    ASSERT_TRUE(PeekMessageW(&message, window, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(message.message, kSecond);
    ASSERT_TRUE(PeekMessageW(&message, nullptr, kSecond, kSecond, PM_NOREMOVE));
    EXPECT_EQ(message.message, kSecond);
    EXPECT_FALSE(PeekMessageW(&message, nullptr, WM_KEYDOWN, WM_KEYUP, PM_NOREMOVE));
}

TEST_F(MessageQueue, QuitComesAfterTheMessagesAlreadyQueued) {
    PostMessageW(nullptr, kFirst, 0, 0);
    // Posted between the two messages, yet delivered after both: the quit waits until no posted
    // message is left.
    PostQuitMessage(3);
    PostMessageW(nullptr, kSecond, 0, 0);
    MSG message{};
    EXPECT_EQ(GetMessageW(&message, nullptr, 0, 0), TRUE);
    EXPECT_EQ(message.message, kFirst);
    EXPECT_EQ(GetMessageW(&message, nullptr, 0, 0), TRUE);
    EXPECT_EQ(message.message, kSecond);
    // WM_QUIT is what makes GetMessageW return FALSE and so ends a message loop; the exit code
    // arrives in wParam.
    EXPECT_EQ(GetMessageW(&message, nullptr, 0, 0), FALSE);
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 3u);
    // The quit was used up by the call that reported it.
    EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE));
}

TEST_F(MessageQueue, MessagesForADestroyedWindowAreDroppedAndNotWaitedFor) {
    const HWND window = Make(WS_POPUP);
    PostMessageW(window, kFirst, 0, 0);
    DestroyWindow(window);
    MSG message{};
    EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE));
    // A filter on a dead window could never be met, so the call fails instead of waiting. Note
    // that -1 counts as true in a plain loop condition.
    EXPECT_EQ(GetMessageW(&message, window, 0, 0), -1);
}

// Idle functions take no arguments, so they share their counts with the tests through globals,
// which each test sets before use.
int g_idleRuns = 0;
int g_postAfter = 0;

void CountIdle() { ++g_idleRuns; }

void PostWhenDue() {
    // Posts once, on the run that brings the count to 0: with g_postAfter at 5 that is the fifth
    // run. Later runs go below 0 and post nothing.
    if (--g_postAfter == 0) PostMessageW(nullptr, kFirst, 0, 0);
}

TEST_F(MessageQueue, EmptyPeekRunsIdleWorkAndLetsOneMillisecondPass) {
    g_idleRuns = 0;
    AddIdleWork(CountIdle);
    const DWORD before = GetTickCount();
    MSG message{};
    EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(g_idleRuns, 1);
    EXPECT_EQ(GetTickCount() - before, 1u);
    // A waiting message is taken without idle work and without time passing.
    PostMessageW(nullptr, kFirst, 0, 0);
    EXPECT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(g_idleRuns, 1);
    EXPECT_EQ(GetTickCount() - before, 1u);
    RemoveIdleWork(CountIdle);
}

TEST_F(MessageQueue, MessagePostedByIdleWorkIsFoundInTheSamePeekAndGetMessageWaitsForIt) {
    AddIdleWork(PostWhenDue);
    // Due on the very first idle run, so the peek has to look at the queue again after its idle
    // work.
    g_postAfter = 1;
    MSG message{};
    EXPECT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    g_postAfter = 5;
    const DWORD before = GetTickCount();
    EXPECT_EQ(GetMessageW(&message, nullptr, 0, 0), TRUE);
    EXPECT_EQ(message.message, kFirst);
    // The count falls from 5 to 0 in five idle runs, and each costs one millisecond, the run that
    // posts included.
    EXPECT_EQ(GetTickCount() - before, 5u);
    RemoveIdleWork(PostWhenDue);
}

TEST_F(MessageQueue, DispatchCallsTheWindowProcedure) {
    const HWND window = Make(WS_POPUP);
    // Drops the messages that creating the window recorded, so only dispatched ones are compared.
    ReceivedMessages().clear();
    const MSG message{window, kFirst, 5, 6, 0, {0, 0}};
    EXPECT_EQ(DispatchMessageW(&message), 0);
    EXPECT_EQ(ReceivedMessages(), (std::vector<Received>{{window, kFirst, 5, 6}}));
    const MSG threadMessage{nullptr, kFirst, 0, 0, 0, {0, 0}};
    // A message without a window has no procedure to go to; the record stays at one entry.
    EXPECT_EQ(DispatchMessageW(&threadMessage), 0);
    EXPECT_EQ(ReceivedMessages().size(), 1u);
    const MSG key{window, WM_KEYDOWN, 13, 1, 0, {0, 0}};
    // The result tells whether the message was a key message, which kFirst is not.
    EXPECT_TRUE(TranslateMessage(&key));
    EXPECT_FALSE(TranslateMessage(&message));
}

}  // namespace
}  // namespace zubo::device
