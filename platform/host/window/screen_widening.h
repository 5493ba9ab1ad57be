#pragma once
// The device's 16-bit screen widened to 32-bit host pixels.
#include <cstdint>

#include "platform/core/device.h"
#include "platform/host/window/screen_layout.h"

namespace zubo::host {

// Widens each field of the area's pixels by bit replication into 0x00RRGGBB pixels at the same
// places of widened (kScreenPixels of them), each channel then dimmed to the backlight's percent;
// the rest of widened stays as it was.
void WidenArea(const std::uint16_t* screen, device::PixelFormat format, const DeviceArea& area,
               std::uint32_t* widened, int backlightPercent = 100);

}  // namespace zubo::host
