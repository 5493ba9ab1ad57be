#pragma once
#include "platform/host/backend.h"

namespace zubo::host {

// No window: the screen lives only in memory and device time is virtual (1 ms per empty poll, the
// full amount in Sleep) until a script ends without closing the window.
const Backend& HeadlessBackend();

}  // namespace zubo::host
