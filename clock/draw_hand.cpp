#include "clock/built_in_face.h"

#include "framework/support/vec2.h"

namespace zubo {

namespace {

struct Corner {
    int x;
    int y;
};

Corner PlaceOnFace(Vec2 corner, float angle);

}  // namespace

void DrawHand(Surface& target, float length, float widthRatio, float angle, std::uint16_t pixel, std::int32_t offset) {
    const float w = length * widthRatio;
    const float h = w * 0.5f;
    const auto nearEnd = static_cast<float>(offset);
    const Corner p0 = PlaceOnFace(Vec2{-h, nearEnd + h}, angle);
    const Corner p1 = PlaceOnFace(Vec2{-h, nearEnd - length}, angle);
    const Corner p2 = PlaceOnFace(Vec2{h, nearEnd - length}, angle);
    const Corner p3 = PlaceOnFace(Vec2{h, nearEnd + h}, angle);
    target.FillTriangle(p0.x, p0.y, p1.x, p1.y, p2.x, p2.y, pixel);
    target.FillTriangle(p0.x, p0.y, p2.x, p2.y, p3.x, p3.y, pixel);
}

namespace {

// Turns a corner about the origin, moves it to the face centre in single precision, and truncates.
Corner PlaceOnFace(Vec2 corner, float angle) {
    corner.Rotate(angle);
    return Corner{static_cast<int>(corner.x + 120.0f), static_cast<int>(corner.y + 160.0f)};
}

}  // namespace

}  // namespace zubo
