/*
 * Tests how input from the host becomes what a program on the device sees: key state that changes
 * at once and window messages that are queued. The tests make windows, call the Host functions,
 * then drain the queue with Delivered and compare the recorded messages in order. Delivered is
 * also called right after Make, so that messages caused by the making are not counted.
 */
#include "platform/core/host_input.h"

#include <gtest/gtest.h>

#include "platform/api/keys.h"
#include "tests/platform/core/recording_window.h"

namespace zubo::device {
namespace {

class HostInput : public RecordingWindowTest {
protected:
    // Every queued message, dispatched to the recording procedure.
    std::vector<Received> Delivered() {
        // Cleared before and after, so the result holds just this drain, with messages sent during
        // a dispatch among them.
        ReceivedMessages().clear();
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        std::vector<Received> delivered = ReceivedMessages();
        ReceivedMessages().clear();
        return delivered;
    }
};

TEST_F(HostInput, WithoutAWindowOnlyTheKeyStateChanges) {
    HostKey(VK_UP, true);
    HostStylusDown(3, 4);
    HostClose();
    EXPECT_EQ(GetAsyncKeyState(VK_UP), static_cast<short>(0x8000));
    EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), static_cast<short>(0x8000));
    HostKey(VK_UP, false);
    HostStylusUp(3, 4);
    MSG message{};
    EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE));
}

TEST_F(HostInput, KeysReachTheDeviceWindowWithTheirState) {
    const HWND window = Make(WS_POPUP | WS_VISIBLE);
    Delivered();
    HostKey(VK_APP1, true);
    EXPECT_EQ(GetAsyncKeyState(VK_APP1), static_cast<short>(0x8000));
    HostKey(VK_APP1, false);
    EXPECT_EQ(GetAsyncKeyState(VK_APP1), 0);
    // In the release's 0xC0000001 the low bits are a repeat count of 1, bit 30 says the key was
    // down before and bit 31 that it is going up.
    EXPECT_EQ(Delivered(), (std::vector<Received>{{window, WM_KEYDOWN, VK_APP1, 1}, {window, WM_KEYUP, VK_APP1, 0xC0000001}}));
}

TEST_F(HostInput, StylusGivesButtonMessagesInDeviceCoordinates) {
    const HWND window = Make(WS_POPUP | WS_VISIBLE);
    Delivered();
    HostStylusDown(10, 20);
    EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), static_cast<short>(0x8000));
    HostStylusMove(11, 319);
    HostStylusUp(12, 22);
    EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), 0);
    HostStylusDoubleClick(12, 22);
    // A negative coordinate keeps its low 16 bits: x = -1 fills the low word with 0xFFFF and y = 5
    // the high word, giving 0x0005FFFF.
    HostStylusUp(-1, 5);
    HostStylusMove(0, 0);
    const std::vector<Received> expected = {
        {window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 20)}, {window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(11, 319)},
        {window, WM_LBUTTONUP, 0, MAKELPARAM(12, 22)},          {window, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(12, 22)},
        {window, WM_LBUTTONUP, 0, 0x0005FFFF},                  {window, WM_MOUSEMOVE, 0, 0}};
    EXPECT_EQ(Delivered(), expected);
}

TEST_F(HostInput, DoubleClickIsAPlainButtonDownWithoutTheClassStyle) {
    // Double-click messages need CS_DBLCLKS in the class style. The name is registered again, so
    // the old class has to go first.
    windowClass_.style = 0;
    UnregisterClassW(kRecordingClass, nullptr);
    ASSERT_NE(RegisterClassW(&windowClass_), 0);
    Make(WS_POPUP | WS_VISIBLE);
    Delivered();
    HostStylusDoubleClick(1, 2);
    HostStylusUp(1, 2);
    const std::vector<Received> delivered = Delivered();
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].message, WM_LBUTTONDOWN);
}

TEST_F(HostInput, FocusCloseAndRaiseArePostedToTheForegroundWindow) {
    const HWND back = Make(WS_POPUP | WS_VISIBLE, L"Back");
    const HWND front = Make(WS_POPUP | WS_VISIBLE, L"Front");
    Delivered();
    HostFocus(false);
    HostRaise();
    // The window is active again by now, so the second raise adds no messages.
    HostRaise();
    // Closing destroys front, which makes back the active window, so the last two messages go to
    // back.
    HostClose();
    const std::vector<Received> expected = {{front, WM_ACTIVATE, WA_INACTIVE, 0}, {front, WM_KILLFOCUS, 0, 0},
                                            {front, WM_ACTIVATE, WA_ACTIVE, 0},   {front, WM_SETFOCUS, 0, 0},
                                            {front, WM_CLOSE, 0, 0},              {front, WM_DESTROY, 0, 0},
                                            {back, WM_ACTIVATE, WA_ACTIVE, 0},    {back, WM_SETFOCUS, 0, 0}};
    EXPECT_EQ(Delivered(), expected);
    EXPECT_FALSE(IsWindow(front));
}

}  // namespace
}  // namespace zubo::device
