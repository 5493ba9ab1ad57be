#include "clock/built_in_face.h"

#include "framework/support/vec2.h"

namespace zubo {

namespace {

void PlaceOnFace(Vec2 corner, const Turn& turn, int& x, int& y);

}  // namespace

void DrawHand(Surface& target, float length, float widthRatio, float angle, std::uint16_t pixel, std::int32_t offset) {
    FillHand(target, CornersOfHand(length, widthRatio, angle, offset), pixel);
}

HandCorners CornersOfHand(float length, float widthRatio, float angle, std::int32_t offset) {
    const float w = length * widthRatio;
    const float h = w * 0.5f;
    const auto nearEnd = static_cast<float>(offset);
    const Vec2 corners[4] = {{-h, nearEnd + h}, {-h, nearEnd - length}, {h, nearEnd - length}, {h, nearEnd + h}};
    // The four corners turn by the same angle: its cosine and sine are worked out once.
    const Turn turn = TurnFor(angle);
    HandCorners placed;
    for (int i = 0; i < 4; ++i) PlaceOnFace(corners[i], turn, placed.x[i], placed.y[i]);
    return placed;
}

void FillHand(Surface& target, const HandCorners& c, std::uint16_t pixel) {
    target.FillTriangle(c.x[0], c.y[0], c.x[1], c.y[1], c.x[2], c.y[2], pixel);
    target.FillTriangle(c.x[0], c.y[0], c.x[2], c.y[2], c.x[3], c.y[3], pixel);
}

namespace {

// Turns a corner about the origin, moves it to the face centre in single precision, and truncates.
void PlaceOnFace(Vec2 corner, const Turn& turn, int& x, int& y) {
    corner.RotateBy(turn);
    x = static_cast<int>(corner.x + 120.0f);
    y = static_cast<int>(corner.y + 160.0f);
}

}  // namespace

}  // namespace zubo
