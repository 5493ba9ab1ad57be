#pragma once
// Waiting for something a started program does, looking every 10 ms.
#include <chrono>
#include <functional>
#include <thread>

namespace zubo::test {

// Whether done() became true within the time given.
inline bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace zubo::test
