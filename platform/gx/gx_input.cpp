#include "platform/api/gx.h"
#include "platform/gx/gx_state_internal.h"

namespace zubo {

// The device's keys always reach the program; the capture is only kept so that it can be observed.
int GXOpenInput() {
    device::RecordGxCall(device::GxCall::OpenInput);
    device::Gx().inputCaptured = true;
    return 1;
}

int GXCloseInput() {
    device::RecordGxCall(device::GxCall::CloseInput);
    device::Gx().inputCaptured = false;
    return 1;
}

}  // namespace zubo
