#pragma once
#include "platform/host/backend.h"

namespace zubo::host {

// No window: the screen lives only in memory and device time is virtual.
const Backend& HeadlessBackend();

}  // namespace zubo::host
