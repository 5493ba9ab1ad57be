#pragma once
// The library's state shared by its source files.
#include <cstdint>
#include <memory>

#include "platform/gx/gx_state.h"

namespace zubo::device {

struct GxState {
    bool displayOpen = false;
    std::unique_ptr<std::uint16_t[]> offScreen;  // the memory of a display opened without a window
    bool suspended = false;
    bool inputCaptured = false;
    DWORD openFlags = 0;
    std::vector<GxCall> calls;
};

GxState& Gx();
void RecordGxCall(GxCall call);

}  // namespace zubo::device
