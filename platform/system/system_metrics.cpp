/*
 * Answers queries for the screen's width and height with the device's constants, and any other
 * index with 0.
 */
#include "platform/api/system.h"
#include "platform/core/device.h"

namespace zubo {

int GetSystemMetrics(int index) {
    switch (index) {
        case SM_CXSCREEN: return device::kScreenWidth;
        case SM_CYSCREEN: return device::kScreenHeight;
        default: return 0;
    }
}

}  // namespace zubo
