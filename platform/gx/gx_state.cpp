#include "platform/core/device_object.h"
#include "platform/gx/gx_state_internal.h"

namespace zubo::device {

GxState& Gx() { return CurrentPart<GxState>(DevicePart::Gx); }

void RecordGxCall(GxCall call) { Gx().calls.push_back(call); }

bool IsDisplaySuspended() { return Gx().suspended; }
bool IsInputCaptured() { return Gx().inputCaptured; }
const std::vector<GxCall>& RecordedGxCalls() { return Gx().calls; }
void ClearRecordedGxCalls() { Gx().calls.clear(); }
DWORD LastOpenDisplayFlags() { return Gx().openFlags; }

}  // namespace zubo::device
