#pragma once
// The widened screen drawn into a 32-bit host picture at an integer scale, nearest neighbour.
#include <cstdint>

#include "platform/host/window/screen_layout.h"

namespace zubo::host {

// 0x00RRGGBB pixels that the screen is drawn into; pitch counts pixels.
struct HostPicture {
    std::uint32_t* pixels;
    int width;
    int height;
    int pitch;
};

// The picture's rectangle that the area of the screen covers where the placement puts it, clipped to
// a picture of the size (0 x 0 when none of it lies inside).
WindowRect PlacedArea(const ScreenPlacement& placement, const DeviceArea& area, int pictureWidth, int pictureHeight);

// Draws the area of the widened screen where the placement puts it, clipped to the picture;
// returns the picture's rectangle that was drawn (0 x 0 when none of it lies inside).
WindowRect DrawScaled(const std::uint32_t* widened, const ScreenPlacement& placement, const DeviceArea& area,
                    const HostPicture& picture);

}  // namespace zubo::host
