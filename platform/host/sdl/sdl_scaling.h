#pragma once
// The widened screen drawn into a 32-bit host picture at an integer scale, nearest neighbour.
#include <SDL.h>

#include <cstdint>

#include "platform/host/sdl/sdl_layout.h"

namespace zubo::host {

// 0x00RRGGBB pixels that the screen is drawn into; pitch counts pixels.
struct HostPicture {
    std::uint32_t* pixels;
    int width;
    int height;
    int pitch;
};

// Draws the area of the widened screen where the placement puts it, clipped to the picture;
// returns the picture's rectangle that was drawn (0 x 0 when none of it lies inside).
SDL_Rect DrawScaled(const std::uint32_t* widened, const ScreenPlacement& placement, const DeviceArea& area,
                    const HostPicture& picture);

}  // namespace zubo::host
