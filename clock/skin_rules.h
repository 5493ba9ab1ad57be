#pragma once
// What makes a skin usable, and the marker pixels that place its centre and pivots.
#include <cstdint>

#include "framework/graphics/sprite_sheet.h"
#include "framework/graphics/surface.h"

namespace zubo {

constexpr int kSkinWidth = 240;
constexpr int kSkinHeight = 320;
// Frames 0, 1 and 2 of animation 0: the second, minute and hour hands.
constexpr int kHandFrames = 3;
constexpr int kFirstCentreX = 120;
constexpr int kFirstCentreY = 160;

// True when the background is 240 x 320 and animation 0 of the sheet holds the three hands.
bool IsUsableSkin(const Surface* background, const SpriteSheet* sheet);

// Where the markers of a scan were, relative to the scanned rectangle's top-left pixel.
struct MarkerScan {
    int count = 0;
    int firstX = 0;
    int firstY = 0;
    int lastX = 0;
    int lastY = 0;
};

// Replaces every marker pixel of the rectangle, in reading order, by the pixel after it in the
// block (the block's last pixel by the one before it) and reports where they were; the rectangle
// is cut to the image, so nothing outside it is read or written.
MarkerScan ReplaceMarkers(Surface& image, int left, int top, int columns, int rows,
                          std::uint16_t marker);

}  // namespace zubo
