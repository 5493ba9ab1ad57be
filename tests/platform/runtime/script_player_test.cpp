/*
 * Plays parsed scripts into a real device window and checks which messages arrive, when, and what
 * the live key state is at that moment. PlayScript only hands the commands over; they take effect
 * while the test polls with PeekMessageW, as a program's own loop would. The device runs on
 * virtual time, which moves on as the queue is polled empty, so the expected times are exact. The
 * last test lets a script run out and checks the return to real time.
 */
#include "platform/runtime/script_player.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "platform/api/keys.h"
#include "platform/api/local_time.h"
#include "platform/api/window.h"
#include "platform/core/device.h"

namespace zubo::runtime {
namespace {

// A message as the device window took it, with its device time relative to the script's start and
// the live state of its key at that moment.
struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    // For key messages this is the key named in wParam; for all other messages it is the stylus,
    // read as VK_LBUTTON.
    bool keyDown;
    bool operator==(const Seen&) const = default;
};

// GoogleTest finds this by its name and argument type, and uses it to show a readable message when
// a comparison fails.
void PrintTo(const Seen& seen, std::ostream* out) {
    *out << "{message 0x" << std::hex << seen.message << ", wParam " << std::dec << seen.wParam << ", lParam 0x"
         << std::hex << seen.lParam << ", time " << std::dec << seen.time << ", key " << (seen.keyDown ? "down" : "up")
         << "}";
}

LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

// Keeps paint and other housekeeping messages out of the record, so the tests can compare the
// whole list.
bool IsInput(UINT message) {
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP ||
           message == WM_ACTIVATE || message == WM_SETFOCUS || message == WM_KILLFOCUS || message == WM_CLOSE;
}

// A bare device window on virtual time, with a loop that runs the device as a program would.
class ScriptPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        device::UseVirtualTime(true);
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = RecordingProc;
        windowClass.lpszClassName = L"ScriptPlayerTest";
        RegisterClassW(&windowClass);
        // The window covers the 240 x 320 screen from its origin, so a tap's screen position is
        // also its position in the window.
        window_ = CreateWindowExW(0, L"ScriptPlayerTest", L"", WS_POPUP | WS_VISIBLE, 0, 0, 240, 320, nullptr,
                                  nullptr, nullptr, nullptr);
        ASSERT_TRUE(window_);
        // Messages left over from creating the window are taken out here, or they would be
        // recorded as if the script had sent them.
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }

    void TearDown() override {
        // The window goes first, because a class cannot be unregistered while a window of it
        // exists.
        DestroyWindow(window_);
        UnregisterClassW(L"ScriptPlayerTest", nullptr);
    }

    // Plays the script until it closes the window; onEmptyPoll runs where a program draws a frame.
    std::vector<Seen> Play(const std::string& script, const std::function<void()>& onEmptyPoll = {}) {
        const ParsedScript parsed = ParseScript(script);
        EXPECT_FALSE(parsed.error);
        // Taken before the script is handed over, so that recorded times count from 0 at its
        // start.
        start_ = device::Milliseconds();
        PlayScript(parsed.commands);
        std::vector<Seen> seen;
        // The bound ends the loop for a script that never closes; a full five-second redraw wait
        // still fits well within it.
        for (int pass = 0; pass < 100000; ++pass) {
            MSG message;
            if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (onEmptyPoll) onEmptyPoll();
                continue;
            }
            if (IsInput(message.message)) {
                // Read before the message is dispatched, when the live state must already match
                // it: down at WM_KEYDOWN, up at WM_KEYUP.
                const bool keyDown = message.message == WM_KEYDOWN || message.message == WM_KEYUP
                                         ? GetAsyncKeyState(static_cast<int>(message.wParam)) != 0
                                         : GetAsyncKeyState(VK_LBUTTON) != 0;
                seen.push_back({message.message, message.wParam, message.lParam, message.time - start_, keyDown});
            }
            // The window stays, so that one test can play several scripts into it.
            if (message.message == WM_CLOSE) break;
            DispatchMessageW(&message);
        }
        return seen;
    }

    HWND window_ = nullptr;
    DWORD start_ = 0;
};

TEST_F(ScriptPlayerTest, InputReachesTheWindowAndTheLiveKeysOnDeviceTime) {
    const std::vector<Seen> seen = Play(
        "wait 10\npress up\ntap 5 6\nkey stylus down\nkey stylus up\nfocus lost\nfocus gained\n"
        "key 200 down\nkey 200 up\nclose\n");
    // The later "key stylus" pair gives no position and reuses that of the last tap. The two key
    // commands themselves take no time, so both messages carry 110: 10 for the wait, 50 for the
    // press and 50 for the tap.
    const LPARAM at5x6 = MAKELPARAM(5, 6);
    // Only the waits take device time: the wait, and the 50 ms of the press and of the tap.
    const std::vector<Seen> expected = {
        {WM_KEYDOWN, VK_UP, 1, 10, true},
        {WM_KEYUP, VK_UP, static_cast<LPARAM>(0xC0000001u), 60, false},
        {WM_LBUTTONDOWN, MK_LBUTTON, at5x6, 60, true},
        {WM_LBUTTONUP, 0, at5x6, 110, false},
        {WM_LBUTTONDOWN, MK_LBUTTON, at5x6, 110, true},
        {WM_LBUTTONUP, 0, at5x6, 110, false},
        {WM_ACTIVATE, WA_INACTIVE, 0, 110, false},
        {WM_KILLFOCUS, 0, 0, 110, false},
        {WM_ACTIVATE, WA_ACTIVE, 0, 110, false},
        {WM_SETFOCUS, 0, 0, 110, false},
        {WM_KEYDOWN, 200, 1, 110, true},
        {WM_KEYUP, 200, static_cast<LPARAM>(0xC0000001u), 110, false},
        {WM_CLOSE, 0, 0, 110, false},
    };
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(seen[i], expected[i]) << i;
    }
}

// With no tap before it, the stylus is at half of 240 x 320, which is 120, 160. The third message
// is the close.
TEST_F(ScriptPlayerTest, TheStylusStartsAtTheScreenCentre) {
    const std::vector<Seen> seen = Play("press stylus\nclose\n");
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], (Seen{WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(120, 160), 0, true}));
    EXPECT_EQ(seen[1], (Seen{WM_LBUTTONUP, 0, MAKELPARAM(120, 160), 50, false}));
}

TEST_F(ScriptPlayerTest, WaitRedrawEndsAtTheFirstChangedScreenOrAfterFiveSeconds) {
    std::uint16_t* screen = device::ScreenPixels();
    // Starts from a known value, so that writing 0x1234 on the 30th empty poll is surely a change.
    // The close then comes at 30 ms; in the second script nothing draws, and the wait gives up at
    // 5000 ms without stopping the script.
    screen[100] = 0;
    int emptyPolls = 0;
    const std::vector<Seen> changed = Play("wait redraw\nclose\n", [&] {
        if (++emptyPolls == 30) screen[100] = 0x1234;
    });
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].time, 30u);
    const std::vector<Seen> unchanged = Play("wait redraw\nclose\n");
    ASSERT_EQ(unchanged.size(), 1u);
    EXPECT_EQ(unchanged[0].time, 5000u);
    screen[100] = 0;
}

TEST_F(ScriptPlayerTest, AWaitRightAfterTimeBeginsBeforeTheNextFrame) {
    // The frame that runs after the time is set draws the new second; the wait must see that change.
    std::uint16_t* screen = device::ScreenPixels();
    screen[100] = 0;
    SYSTEMTIME drawn{};
    std::uint16_t frames = 0;
    Play("time 12:00:00\nwait redraw\nclose\n", [&] {
        SYSTEMTIME now{};
        GetLocalTime(&now);
        // Draws only when the second changes, as a clock would, so a frame at the same time leaves
        // the screen alone.
        if (now.wSecond == drawn.wSecond && now.wMinute == drawn.wMinute && now.wHour == drawn.wHour) return;
        drawn = now;
        screen[100] = ++frames;
    });
    EXPECT_EQ(drawn.wHour, 12);
    EXPECT_EQ(drawn.wMinute, 0);
    // A wait that began after the 12:00:00 frame would miss it and end on the next change, at
    // 12:00:01, leaving 1 here.
    EXPECT_EQ(drawn.wSecond, 0);
    screen[100] = 0;
}

TEST_F(ScriptPlayerTest, TimeSetsTheLocalTimeOfDay) {
    // 23:59:58 plus 1500 ms is 23:59:59.500, just short of midnight.
    Play("time 23:59:58\nwait 1500\nclose\n");
    SYSTEMTIME now{};
    GetLocalTime(&now);
    EXPECT_EQ(now.wHour, 23);
    EXPECT_EQ(now.wMinute, 59);
    EXPECT_EQ(now.wSecond, 59);
    // The wait begins together with the time; close takes no time.
    EXPECT_EQ(now.wMilliseconds, 500);
}

TEST_F(ScriptPlayerTest, TenThousandPressesEndOnTime) {
    std::string script;
    // Each round is 50 ms of waiting and 50 ms of holding the key, so 10000 rounds end at 1000000
    // ms. An error of even 1 ms per round would show as 10 seconds.
    for (int i = 0; i < 10000; ++i) script += "wait 50\npress up\n";
    int presses = 0;
    DWORD lastRelease = 0;
    PlayScript(ParseScript(script + "close\n").commands);
    const DWORD start = device::Milliseconds();
    // Has its own loop because this script needs far more passes than Play allows.
    for (int pass = 0; pass < 5000000; ++pass) {
        MSG message;
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) continue;
        if (message.message == WM_CLOSE) break;
        if (message.message == WM_KEYDOWN) ++presses;
        if (message.message == WM_KEYUP) lastRelease = message.time - start;
        DispatchMessageW(&message);
    }
    EXPECT_EQ(presses, 10000);
    EXPECT_EQ(lastRelease, 1000000u);
    EXPECT_EQ(device::Milliseconds() - start, 1000000u);
}

TEST_F(ScriptPlayerTest, AScriptThatEndsWithoutCloseHandsTheDeviceToRealTime) {
    PlayScript(ParseScript("wait 5\n").commands);
    const DWORD start = device::Milliseconds();
    MSG message;
    // Stops as soon as the device leaves virtual time; the bound keeps a script that never hands
    // over from hanging the test.
    for (int pass = 0; pass < 100 && device::UsesVirtualTime(); ++pass) PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);
    EXPECT_FALSE(device::UsesVirtualTime());
    EXPECT_GE(device::Milliseconds() - start, 5u);
    // Restores the virtual time that SetUp chose, so the teardown runs on it as in the other
    // tests.
    device::UseVirtualTime(true);
}

}  // namespace
}  // namespace zubo::runtime
