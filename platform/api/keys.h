#pragma once
// The live state of the device's keys.
#include "platform/api/types.h"

namespace zubo {

constexpr int VK_LBUTTON = 1;
constexpr int VK_RETURN = 13;
constexpr int VK_LEFT = 37;
constexpr int VK_UP = 38;
constexpr int VK_RIGHT = 39;
constexpr int VK_DOWN = 40;
constexpr int VK_APP1 = 193;
constexpr int VK_APP6 = 198;

// 0x8000 while the key is down, 0 otherwise (also for a code outside 0 ... 255).
short GetAsyncKeyState(int virtualKey);

}  // namespace zubo
