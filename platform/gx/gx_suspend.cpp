/*
 * Sets and clears the suspended flag; both calls return 1 whether or not a display is open.
 */
#include "platform/api/gx.h"
#include "platform/gx/gx_state_internal.h"

namespace zubo {

int GXSuspend() {
    device::RecordGxCall(device::GxCall::Suspend);
    device::Gx().suspended = true;
    return 1;
}

int GXResume() {
    device::RecordGxCall(device::GxCall::Resume);
    device::Gx().suspended = false;
    return 1;
}

}  // namespace zubo
