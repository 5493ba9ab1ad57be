#pragma once
// What changed on the screen since it was last shown.
#include <cstdint>

#include "platform/host/window/screen_layout.h"

namespace zubo::host {

// The bounding box of the pixels that differ between two screens; empty when none does.
DeviceArea ChangedArea(const std::uint16_t* before, const std::uint16_t* after);

// The smallest area that holds both; an empty area adds nothing.
DeviceArea UniteAreas(const DeviceArea& one, const DeviceArea& other);

}  // namespace zubo::host
