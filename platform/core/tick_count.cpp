/*
 * Gives the program the device's own millisecond clock as its tick count.
 */
#include "platform/api/window.h"
#include "platform/core/device.h"

namespace zubo {

DWORD GetTickCount() { return device::Milliseconds(); }

}  // namespace zubo
