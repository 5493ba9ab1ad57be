#pragma once
// The built-in clock face: ticks, the 12 o'clock mark, three hands and the hub, all filled polygons.
#include <cstdint>

#include "framework/graphics/surface.h"

namespace zubo {

// Paints the whole face over a 240 x 320 target for the three hand angles in degrees clockwise from 12.
void DrawBuiltInFace(Surface& target, float hourAngle, float minuteAngle, float secondAngle);
// Fills one rectangle lying along a radius from offset - length to offset + half its width, turned by
// angle degrees about the face centre.
void DrawHand(Surface& target, float length, float widthRatio, float angle, std::uint16_t pixel, std::int32_t offset);

// The four corners of a hand in pixels of the face, in the order DrawHand fills them.
struct HandCorners {
    int x[4];
    int y[4];
};

// The corners DrawHand turns and truncates for these measures.
HandCorners CornersOfHand(float length, float widthRatio, float angle, std::int32_t offset);
// Fills the two triangles of a hand whose corners are known.
void FillHand(Surface& target, const HandCorners& corners, std::uint16_t pixel);

}  // namespace zubo
