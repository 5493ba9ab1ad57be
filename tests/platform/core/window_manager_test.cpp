/*
 * Checks the window manager through the calls a program makes: registering classes, creating,
 * showing, moving, activating, painting, finding and destroying windows. Most windows use the
 * recording class, whose procedure logs each message before default processing, and the tests
 * compare the order of that log. The log is one list for all windows, so a test clears it, or
 * empties it with TakeMessageNumbers, before the step it examines. The fixture destroys windows
 * made with Make; a test that registers a class of its own must destroy its windows and unregister
 * the class itself.
 */
#include "platform/core/window_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/platform/core/recording_window.h"

namespace zubo::device {
namespace {

using WindowManager = RecordingWindowTest;

// WM_ACTIVATE names the other window in lParam while the focus messages name it in wParam, hence
// two conversions.
LPARAM AsLparam(HWND window) { return static_cast<LPARAM>(reinterpret_cast<std::uintptr_t>(window)); }
WPARAM AsWparam(HWND window) { return reinterpret_cast<WPARAM>(window); }

TEST_F(WindowManager, VisibleWindowIsCreatedShownActivatedAndFocused) {
    const HWND window = Make(WS_POPUP | WS_VISIBLE);
    ASSERT_NE(window, nullptr);
    // The order matters: the window is created before it is shown, and active before it has the
    // focus.
    EXPECT_EQ(TakeMessageNumbers(), (std::vector<UINT>{WM_CREATE, WM_SHOWWINDOW, WM_ACTIVATE, WM_SETFOCUS}));
    EXPECT_EQ(ForegroundWindow(), window);
    RECT rect{};
    ASSERT_TRUE(GetWindowRect(window, &rect));
    EXPECT_EQ((std::vector<LONG>{rect.left, rect.top, rect.right, rect.bottom}), (std::vector<LONG>{0, 0, 240, 320}));
}

TEST_F(WindowManager, HiddenWindowGetsOnlyCreateUntilShown) {
    const HWND window = Make(WS_POPUP);
    EXPECT_EQ(TakeMessageNumbers(), (std::vector<UINT>{WM_CREATE}));
    EXPECT_EQ(ForegroundWindow(), nullptr);
    // ShowWindow returns whether the window was visible before, not whether it worked: FALSE here,
    // TRUE on the second call, which changes nothing and so sends nothing.
    EXPECT_FALSE(ShowWindow(window, SW_SHOW));
    EXPECT_EQ(TakeMessageNumbers(), (std::vector<UINT>{WM_SHOWWINDOW, WM_ACTIVATE, WM_SETFOCUS}));
    EXPECT_TRUE(ShowWindow(window, SW_SHOW));
    EXPECT_TRUE(TakeMessageNumbers().empty());
}

TEST_F(WindowManager, DefaultPlaceIsBelowTheNavigationBar) {
    const HWND window = Make(WS_VISIBLE, L"Recorder", CW_USEDEFAULT, CW_USEDEFAULT, 240, 294);
    RECT rect{};
    ASSERT_TRUE(GetWindowRect(window, &rect));
    // The top edge of 26 plus the height of 294 reaches exactly to the bottom at 320.
    EXPECT_EQ((std::vector<LONG>{rect.left, rect.top, rect.right, rect.bottom}), (std::vector<LONG>{0, 26, 240, 320}));
}

TEST_F(WindowManager, ClassesAreRefusedWhenIncompleteOrAlreadyRegistered) {
    WNDCLASSW again = windowClass_;
    // Class names are compared without regard to case, so this is the fixture's class a second
    // time.
    again.lpszClassName = L"RECORDING";
    EXPECT_EQ(RegisterClassW(&again), 0);
    WNDCLASSW noProcedure = windowClass_;
    noProcedure.lpszClassName = L"Other";
    noProcedure.lpfnWndProc = nullptr;
    EXPECT_EQ(RegisterClassW(&noProcedure), 0);
    EXPECT_EQ(RegisterClassW(nullptr), 0);
    EXPECT_EQ(CreateWindowExW(0, L"Unknown", L"", WS_VISIBLE, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
    const HWND window = Make(WS_POPUP);
    // A class cannot go while a window of it lives. For the same reason the fixture destroys its
    // windows before it unregisters.
    EXPECT_FALSE(UnregisterClassW(kRecordingClass, nullptr));
    // The fixture will try to destroy this window again in TearDown, which is merely refused.
    EXPECT_TRUE(DestroyWindow(window));
}

TEST_F(WindowManager, DestroyedWindowIsRefusedEverywhereAndSendsNothing) {
    const HWND window = Make(WS_POPUP | WS_VISIBLE);
    ReceivedMessages().clear();
    EXPECT_TRUE(DestroyWindow(window));
    EXPECT_EQ(TakeMessageNumbers(), (std::vector<UINT>{WM_DESTROY}));
    // Filled with known numbers to show that the refused GetWindowRect leaves the caller's
    // rectangle alone.
    RECT rect{1, 2, 3, 4};
    EXPECT_FALSE(DestroyWindow(window));
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(GetWindowRect(window, &rect));
    EXPECT_EQ(rect.left, 1);
    EXPECT_FALSE(ShowWindow(window, SW_SHOW));
    EXPECT_FALSE(SetWindowPos(window, HWND_TOPMOST, 0, 0, 240, 320, SWP_SHOWWINDOW));
    EXPECT_FALSE(UpdateWindow(window));
    EXPECT_FALSE(SetForegroundWindow(window));
    EXPECT_FALSE(PostMessageW(window, WM_NULL, 0, 0));
    // SendMessageW has no separate way to report failure, so a dead window gives 0, and the empty
    // log below proves that no procedure ran.
    EXPECT_EQ(SendMessageW(window, WM_NULL, 0, 0), 0);
    EXPECT_FALSE(SHFullScreen(window, SHFS_HIDETASKBAR));
    EXPECT_TRUE(TakeMessageNumbers().empty());
    EXPECT_EQ(ForegroundWindow(), nullptr);
    // The slot is used again, but the old handle still names nothing.
    const HWND next = Make(WS_POPUP);
    // Handles differ although the slot is shared, so a handle has to say more than which slot it
    // means.
    EXPECT_NE(next, window);
    EXPECT_FALSE(IsWindow(window));
    // A small number, an arbitrary one and all bits set: a value that was never a handle must be
    // turned down.
    for (const std::uintptr_t madeUp : {std::uintptr_t{1}, std::uintptr_t{0x1234}, ~std::uintptr_t{0}}) {
        EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(madeUp)));
    }
}

// A procedure that calls DestroyWindow on its own window while that window is being destroyed. If
// the inner call were to go ahead, it would send WM_DESTROY again and recurse without end.
LRESULT DestroyAgainWhileDestroying(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        EXPECT_FALSE(DestroyWindow(window));
    }
    return RecordingProcedure(window, message, wParam, lParam);
}

TEST_F(WindowManager, DestroyingFromInsideWmDestroyIsRefused) {
    const WNDCLASSW reentrant{0, DestroyAgainWhileDestroying, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, L"Reentrant"};
    ASSERT_NE(RegisterClassW(&reentrant), 0);
    const HWND window = CreateWindowExW(0, L"Reentrant", L"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(DestroyWindow(window));
    // Exactly one WM_DESTROY: the inner call sent nothing.
    EXPECT_EQ(TakeMessageNumbers(), (std::vector<UINT>{WM_CREATE, WM_DESTROY}));
    EXPECT_TRUE(UnregisterClassW(L"Reentrant", nullptr));
}

TEST_F(WindowManager, SetWindowPosMovesOrdersAndReportsThePlace) {
    const HWND window = Make(WS_POPUP | WS_VISIBLE);
    ReceivedMessages().clear();
    // The window is visible already, so SWP_SHOWWINDOW adds no WM_SHOWWINDOW to the three messages
    // expected.
    ASSERT_TRUE(SetWindowPos(window, HWND_TOPMOST, 10, 20, 100, 50, SWP_SHOWWINDOW));
    const std::vector<Received> received = ReceivedMessages();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].message, WM_WINDOWPOSCHANGED);
    // MAKELPARAM puts its first argument in the low word: x or width below, y or height above.
    EXPECT_EQ(received[1], (Received{window, WM_MOVE, 0, MAKELPARAM(10, 20)}));
    EXPECT_EQ(received[2], (Received{window, WM_SIZE, 0, MAKELPARAM(100, 50)}));
    RECT rect{};
    GetWindowRect(window, &rect);
    // Right and bottom are position plus size: 10 + 100 and 20 + 50.
    EXPECT_EQ((std::vector<LONG>{rect.left, rect.top, rect.right, rect.bottom}), (std::vector<LONG>{10, 20, 110, 70}));
    // A topmost window stays in front of a normal one made after it.
    const HWND behind = Make(WS_POPUP);
    EXPECT_EQ(WindowsFrontToBack(), (std::vector<HWND>{window, behind}));
}

TEST_F(WindowManager, ActivationMovesBetweenWindows) {
    const HWND first = Make(WS_POPUP | WS_VISIBLE, L"First");
    ReceivedMessages().clear();
    const HWND second = Make(WS_POPUP | WS_VISIBLE, L"Second");
    ASSERT_FALSE(ReceivedMessages().empty());
    EXPECT_EQ(ReceivedMessages().front().message, WM_CREATE);
    // The lParam of WM_CREATE points to a creation structure, whose address no expected value can
    // name, so that entry is checked by number and taken out before the full comparison.
    ReceivedMessages().erase(ReceivedMessages().begin());
    // The old window is told before the new one at both stages, activation first and focus second,
    // and each message names the other window.
    const std::vector<Received> expected = {
        {second, WM_SHOWWINDOW, TRUE, 0},
        {first, WM_ACTIVATE, WA_INACTIVE, AsLparam(second)},
        {second, WM_ACTIVATE, WA_ACTIVE, AsLparam(first)},
        {first, WM_KILLFOCUS, AsWparam(second), 0},
        {second, WM_SETFOCUS, AsWparam(first), 0}};
    EXPECT_EQ(ReceivedMessages(), expected);
    ReceivedMessages().clear();

    // The window in front already has activation and focus, so asking again succeeds without a
    // message.
    EXPECT_TRUE(SetForegroundWindow(second));
    EXPECT_TRUE(ReceivedMessages().empty());
    EXPECT_TRUE(SetForegroundWindow(first));
    EXPECT_EQ(TakeMessageNumbers(), (std::vector<UINT>{WM_ACTIVATE, WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS}));
    EXPECT_EQ(ForegroundWindow(), first);

    // Destroying the foreground window hands the focus to the one behind it.
    EXPECT_TRUE(DestroyWindow(first));
    EXPECT_EQ(ReceivedMessages().front().message, WM_DESTROY);
    // The wParam is 0 because the window that had the focus is gone and cannot be named.
    EXPECT_EQ(ReceivedMessages().back(), (Received{second, WM_SETFOCUS, 0, 0}));
    EXPECT_EQ(ForegroundWindow(), second);
}

TEST_F(WindowManager, HidingTheForegroundWindowDeactivatesIt) {
    const HWND window = Make(WS_POPUP | WS_VISIBLE);
    ReceivedMessages().clear();
    EXPECT_TRUE(ShowWindow(window, SW_HIDE));
    // No other window is there to take over, so nothing is activated and no window is left in the
    // foreground.
    EXPECT_EQ(TakeMessageNumbers(), (std::vector<UINT>{WM_SHOWWINDOW, WM_ACTIVATE, WM_KILLFOCUS}));
    EXPECT_EQ(ForegroundWindow(), nullptr);
}

// Stands for a window of another process; it is only compared, never followed.
const HWND kRemoteWindow = reinterpret_cast<HWND>(std::uintptr_t{0x99});
int g_remoteRaises = 0;

// Builds a string from className, which therefore must not be null. The cases without a class name
// run before this finder is installed.
HWND FindRemote(LPCWSTR className, LPCWSTR) { return std::wstring(className) == L"Elsewhere" ? kRemoteWindow : nullptr; }

BOOL RaiseRemote(HWND window) {
    ++g_remoteRaises;
    return window == kRemoteWindow ? TRUE : FALSE;
}

TEST_F(WindowManager, FindWindowMatchesClassAnyCaseAndExactTitleThenAsksOtherProcesses) {
    const HWND window = Make(WS_POPUP | WS_VISIBLE, L"Zubo");
    // The class matches in any case but the title only exactly; a null for either one matches
    // anything. "Elsewhere" finds nothing as long as no remote finder is set.
    const struct Case { LPCWSTR className; LPCWSTR title; HWND expected; } cases[] = {
        {kRecordingClass, L"Zubo", window}, {L"rECORDING", L"Zubo", window}, {nullptr, L"Zubo", window},
        {kRecordingClass, nullptr, window}, {kRecordingClass, L"zubo", nullptr}, {L"Other", L"Zubo", nullptr},
        {L"Elsewhere", nullptr, nullptr}};
    for (const Case& c : cases) EXPECT_EQ(FindWindowW(c.className, c.title), c.expected);

    SetRemoteWindowFinder(FindRemote, RaiseRemote);
    EXPECT_EQ(FindWindowW(L"Elsewhere", nullptr), kRemoteWindow);
    // With the finder installed, a window of our own is still found.
    EXPECT_EQ(FindWindowW(kRecordingClass, L"Zubo"), window);
    EXPECT_TRUE(SetForegroundWindow(kRemoteWindow));
    EXPECT_TRUE(SetForegroundWindow(window));
    // Of the two calls above, only the one for the remote handle went to RaiseRemote.
    EXPECT_EQ(g_remoteRaises, 1);
    // The two functions are set for the whole program, so they are taken out again for the tests
    // that follow.
    SetRemoteWindowFinder(nullptr, nullptr);

    DestroyWindow(window);
    EXPECT_EQ(FindWindowW(kRecordingClass, L"Zubo"), nullptr);
}

TEST_F(WindowManager, ShownWindowGetsOnePaintThatDefaultProcessingValidates) {
    const HWND window = Make(WS_POPUP | WS_VISIBLE);
    MSG message{};
    // Nobody posted this message: the queue reports WM_PAINT because the window just shown still
    // needs painting.
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(message.message, WM_PAINT);
    EXPECT_EQ(message.hwnd, window);
    ReceivedMessages().clear();
    // UpdateWindow sends the paint straight to the procedure. The recorder passes it on to
    // DefWindowProcW, which marks the window as painted, so neither the peek nor the second
    // UpdateWindow finds more to do.
    EXPECT_TRUE(UpdateWindow(window));
    EXPECT_EQ(TakeMessageNumbers(), (std::vector<UINT>{WM_PAINT}));
    EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_TRUE(UpdateWindow(window));
    EXPECT_TRUE(TakeMessageNumbers().empty());
}

// Swallows WM_PAINT without validating the window, so the need to paint remains.
LRESULT NeverPaints(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return message == WM_PAINT ? 0 : DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(WindowManager, UnvalidatedPaintStaysPending) {
    const WNDCLASSW lazy{0, NeverPaints, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, L"Lazy"};
    ASSERT_NE(RegisterClassW(&lazy), 0);
    const HWND window = CreateWindowExW(0, L"Lazy", L"", WS_VISIBLE, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    for (int pass = 0; pass < 3; ++pass) {
        MSG message{};
        // PM_REMOVE does not take a paint away; only validation ends it, so each pass meets it
        // again.
        ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(message.message, WM_PAINT);
        DispatchMessageW(&message);
    }
    // This window was not made with Make, so the fixture would not destroy it. Left alive, its
    // paint would keep the loop that empties the queue in TearDown running for ever.
    DestroyWindow(window);
    EXPECT_TRUE(UnregisterClassW(L"Lazy", nullptr));
}

TEST_F(WindowManager, CloseDestroysTheWindowByDefault) {
    const HWND window = Make(WS_POPUP);
    ReceivedMessages().clear();
    EXPECT_EQ(SendMessageW(window, WM_CLOSE, 0, 0), 0);
    // WM_DESTROY comes from the default processing of WM_CLOSE, to which the recording procedure
    // hands the message.
    EXPECT_EQ(TakeMessageNumbers(), (std::vector<UINT>{WM_CLOSE, WM_DESTROY}));
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(WindowManager, FullScreenFlagsAreRecorded) {
    const HWND window = Make(WS_POPUP | WS_VISIBLE);
    // A window starts with no flags recorded.
    EXPECT_EQ(RecordedFullScreenFlags(window), 0u);
    EXPECT_TRUE(SHFullScreen(window, SHFS_HIDETASKBAR));
    EXPECT_EQ(RecordedFullScreenFlags(window), SHFS_HIDETASKBAR);
}

}  // namespace
}  // namespace zubo::device
