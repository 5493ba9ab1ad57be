#include <cmath>

#include "framework/graphics/sprite_sheet.h"
#include "framework/support/vec2.h"

namespace zubo {

// Turns the offset from the pivot to the frame centre with the frame, so the pivot lands on (x, y).
void SpriteSheet::DrawRotatedAbout(int x, int y, int pivotX, int pivotY, Surface* destination,
                                   float degrees, float scale) const {
    if (destination == nullptr || CurrentRect() == nullptr) {
        return;
    }
    Vec2 offset;
    offset.x = static_cast<float>(FrameWidth() / 2 - pivotX);
    offset.y = static_cast<float>(FrameHeight() / 2 - pivotY);
    offset.Rotate(-degrees);
    offset.x = offset.x * scale;
    offset.y = offset.y * scale;
    // An offset that no pixel coordinate can hold leaves the frame off every destination.
    constexpr float kLargestOffset = 1 << 30;
    if (!(std::fabs(offset.x) < kLargestOffset && std::fabs(offset.y) < kLargestOffset)) {
        return;
    }
    DrawRotated(x + static_cast<int>(offset.x), y + static_cast<int>(offset.y), destination, degrees,
                scale);
}

}  // namespace zubo
