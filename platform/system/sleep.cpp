#include "platform/api/system.h"
#include "platform/core/device.h"

namespace zubo {

// Real time in a window; headless, virtual time jumps ahead by the full amount.
void Sleep(DWORD milliseconds) { device::PassTime(milliseconds); }

}  // namespace zubo
