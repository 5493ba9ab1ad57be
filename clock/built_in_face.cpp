#include "clock/built_in_face.h"

#include <algorithm>

#include "framework/graphics/pixel.h"

namespace zubo {

namespace {

void DrawTicks(Surface& target);

}  // namespace

void DrawBuiltInFace(Surface& target, float hourAngle, float minuteAngle, float secondAngle) {
    std::fill_n(target.pixels, static_cast<std::ptrdiff_t>(target.width) * target.height, std::uint16_t{0});
    DrawTicks(target);
    target.FillTriangle(115, 59, 125, 59, 120, 79, MakePixel(255, 0, 0));
    const std::uint16_t white = MakePixel(255, 255, 255);
    const std::uint16_t yellow = MakePixel(255, 255, 0);
    DrawHand(target, 80.0f, 0.09f, hourAngle, white, 0);
    DrawHand(target, 100.0f, 0.05f, minuteAngle, white, 0);
    DrawHand(target, 100.0f, 0.01f, secondAngle, yellow, 0);
    target.FillCircle(120, 160, 5, yellow);
}

namespace {

// Ticks 1 ... 59 (12 o'clock has the red mark instead), every fifth one longer.
void DrawTicks(Surface& target) {
    const std::uint16_t white = MakePixel(255, 255, 255);
    for (int i = 1; i <= 59; ++i) {
        const float length = i % 5 == 0 ? 15.0f : 10.0f;
        const float angle = static_cast<float>(i) * 6.0f + 180.0f;
        DrawHand(target, length, 0.1f, angle, white, 100);
    }
}

}  // namespace

}  // namespace zubo
