#include "platform/core/device_object.h"
#include "platform/gx/gx_state_internal.h"

namespace zubo::device {

GxState& Gx() { return CurrentPart<GxState>(DevicePart::Gx); }

// A clock draws twice a second for months: the record keeps only the newest calls, which is all a
// test of their order looks at.
void RecordGxCall(GxCall call) {
    std::vector<GxCall>& calls = Gx().calls;
    if (calls.size() >= kKeptGxCalls) calls.erase(calls.begin(), calls.begin() + kKeptGxCalls / 2);
    calls.push_back(call);
}

bool IsDisplaySuspended() { return Gx().suspended; }
bool IsInputCaptured() { return Gx().inputCaptured; }
const std::vector<GxCall>& RecordedGxCalls() { return Gx().calls; }
void ClearRecordedGxCalls() { Gx().calls.clear(); }
DWORD LastOpenDisplayFlags() { return Gx().openFlags; }

}  // namespace zubo::device
