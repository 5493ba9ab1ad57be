#include <cmath>
#include <cstdint>

#include "framework/graphics/rotated_walk.h"
#include "framework/graphics/sprite_sheet.h"

namespace zubo {

namespace {

// A radius beyond this would walk more pixels than any picture has and is not drawn.
constexpr double kLargestRadius = 1 << 24;

bool PrepareWalk(const FrameRect& rect, float degrees, float scale, RotatedWalk* walk);
bool SharesMemory(const Surface& sheet, const Surface& destination);

}  // namespace

void SpriteSheet::DrawRotated(int x, int y, Surface* destination, float degrees, float scale) const {
    const FrameRect* rect = CurrentRect();
    if (destination == nullptr || rect == nullptr) {
        return;
    }
    RotatedWalk walk;
    if (!PrepareWalk(*rect, degrees, scale, &walk)) {
        return;
    }
    // Four rows at a time, or many pixels of a row, read the sheet in another order, which matters
    // only when drawing into it.
    const bool shared = SharesMemory(*this, *destination);
    if (WalkSquareQuarterTurn(walk, *rect, pixels, width, x, y, destination, shared)) {
        return;
    }
    if (shared) {
        WalkSquare(walk, *rect, pixels, width, x, y, destination);
    } else {
        WalkSquareFourRows(walk, *rect, pixels, width, x, y, destination);
    }
}

namespace {

// The radius, angle and steps, each in the precision that makes the picture the same everywhere;
// false when there is nothing to draw.
bool PrepareWalk(const FrameRect& rect, float degrees, float scale, RotatedWalk* walk) {
    // An empty frame has no pixel to show.
    if (scale == 0.0f || !std::isfinite(scale) || !std::isfinite(degrees) ||
        rect.right < rect.left || rect.bottom < rect.top) {
        return false;
    }
    const int halfWidth = (rect.right - rect.left + 1) / 2;
    const int halfHeight = (rect.bottom - rect.top + 1) / 2;
    const double radius =
        std::sqrt(static_cast<double>(halfWidth * halfWidth + halfHeight * halfHeight)) *
        static_cast<double>(scale);
    // Truncation toward zero: a radius above -1 becomes 0 and is drawn.
    if (!(radius > -1.0 && radius < kLargestRadius)) {
        return false;
    }
    walk->radius = static_cast<int>(radius);
    const double theta = static_cast<float>(degrees * -0.0174532924f);
    const double inverse = 1.0 / static_cast<double>(scale);
    walk->a = static_cast<float>(std::cos(theta) * inverse);
    walk->d = static_cast<float>(std::sin(theta) * inverse);
    const float centreX = static_cast<float>(rect.left + halfWidth);
    const float centreY = static_cast<float>(rect.top + halfHeight);
    const float r = static_cast<float>(walk->radius);
    walk->rowX = centreX - r * walk->d;
    walk->rowY = centreY - r * walk->a;
    walk->j = (-r) * walk->a;
    walk->k = (-walk->d) * (-r);
    return true;
}

bool SharesMemory(const Surface& sheet, const Surface& destination) {
    const auto sheetStart = reinterpret_cast<std::uintptr_t>(sheet.pixels);
    const auto sheetEnd = sheetStart + 2 * static_cast<std::uintptr_t>(sheet.width) * static_cast<std::uintptr_t>(sheet.height);
    const auto start = reinterpret_cast<std::uintptr_t>(destination.pixels);
    const auto end = start + 2 * static_cast<std::uintptr_t>(destination.width) * static_cast<std::uintptr_t>(destination.height);
    return start < sheetEnd && sheetStart < end;
}

}  // namespace

}  // namespace zubo
