#pragma once
// The device's 16-bit screen widened to 32-bit host pixels.
#include <cstdint>

#include "platform/core/device.h"

namespace zubo::host {

// Widens each field by bit replication into 0x00RRGGBB pixels (kScreenPixels of them).
void WidenScreen(const std::uint16_t* screen, device::PixelFormat format, std::uint32_t* widened);

}  // namespace zubo::host
