#pragma once
// The alpha of a composited widget's window pixels: 255 where the shape shows the screen, 0 where
// it does not, and along the built-in face's dial the part of each window pixel that the dial's
// circle covers, so that its edge is smooth at every scale.
#include <cstdint>

#include "platform/host/window/screen_layout.h"
#include "platform/host/window/widget_shape.h"

namespace zubo::host {

// The dial's circle covers this part of the window pixel at (x, y), 0 to 255, where the placement
// puts the screen: a circle of 120 device pixels' radius around the screen's middle, sampled on a
// grid of 4 x 4 points in the pixel.
int DialCoverage(const ScreenPlacement& placement, int x, int y);

// A pixel 0xAARRGGBB given the alpha, premultiplied as compositors blend it.
std::uint32_t WithAlpha(std::uint32_t pixel, int alpha);

}  // namespace zubo::host
