#pragma once
// A window class whose procedure records every message it receives, for the window-manager tests.
#include <gtest/gtest.h>

#include <vector>

#include "platform/api/window.h"
#include "platform/core/device.h"

namespace zubo::device {

struct Received {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Received&) const = default;
};

inline std::vector<Received>& ReceivedMessages() {
    static std::vector<Received> received;
    return received;
}

inline LRESULT RecordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ReceivedMessages().push_back({window, message, wParam, lParam});
    return DefWindowProcW(window, message, wParam, lParam);
}

// The messages received so far, by number only, and forgets them.
inline std::vector<UINT> TakeMessageNumbers() {
    std::vector<UINT> numbers;
    for (const Received& received : ReceivedMessages()) numbers.push_back(received.message);
    ReceivedMessages().clear();
    return numbers;
}

constexpr LPCWSTR kRecordingClass = L"Recording";

// Registers the recording class on virtual time; destroys what a test left and empties the queue.
class RecordingWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseVirtualTime(true);
        ASSERT_NE(RegisterClassW(&windowClass_), 0);
        ReceivedMessages().clear();
    }

    void TearDown() override {
        for (HWND window : made_) DestroyWindow(window);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {}
        EXPECT_TRUE(UnregisterClassW(windowClass_.lpszClassName, nullptr));
        ReceivedMessages().clear();
    }

    HWND Make(DWORD style, LPCWSTR title = L"Recorder", int x = 0, int y = 0, int width = 240, int height = 320) {
        const HWND window = CreateWindowExW(0, kRecordingClass, title, style, x, y, width, height, nullptr,
                                            nullptr, nullptr, nullptr);
        made_.push_back(window);
        return window;
    }

    WNDCLASSW windowClass_{CS_DBLCLKS, RecordingProcedure, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                           kRecordingClass};
    std::vector<HWND> made_;
};

}  // namespace zubo::device
