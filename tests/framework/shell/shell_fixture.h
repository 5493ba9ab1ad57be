#pragma once
// Applications made in tests share the process's device, g_app and g_frameTime: after each test the
// fixture forgets the window class, empties the queue and puts the globals back as at program start.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "framework/shell/application.h"
#include "platform/core/device.h"

namespace zubo {

constexpr LPCWSTR kTestClass = L"Shell Test";

// An application that logs the messages it sees and runs a test's frame function.
class TestApp : public Application {
public:
    explicit TestApp(bool fullScreen = true) : Application(kTestClass, kTestClass, fullScreen, nullptr, SW_SHOW) {}

    bool OnFrame() override {
        ++frames;
        return frame ? frame(*this) : frames < 3;
    }

    void OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        messages.push_back(message);
        Application::OnMessage(message, wParam, lParam);
        if (afterMessage) afterMessage(*this, message);
    }

    std::function<bool(TestApp&)> frame;
    std::function<void(TestApp&, UINT)> afterMessage;
    std::vector<UINT> messages;
    int frames = 0;
};

class Shell : public ::testing::Test {
protected:
    void SetUp() override {
        device::UseVirtualTime(true);
        ASSERT_EQ(g_app, nullptr);
        ASSERT_EQ(GetFrameTime(), 1);
    }

    void TearDown() override {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {}
        UnregisterClassW(kTestClass, nullptr);
        g_app = nullptr;
        SetFrameTime(1);
    }
};

}  // namespace zubo
