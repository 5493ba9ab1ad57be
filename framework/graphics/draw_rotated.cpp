#include <cmath>
#include <cstdint>

#include "framework/graphics/pixel.h"
#include "framework/graphics/sprite_sheet.h"

namespace zubo {

namespace {

// A radius beyond this would walk more pixels than any picture has and is not drawn.
constexpr double kLargestRadius = 1 << 24;

// The walk of the destination square: its radius, the per-pixel steps and the row start values.
struct RotatedWalk {
    int radius;
    float a;
    float d;
    float rowX;
    float rowY;
    float j;
    float k;
};

bool PrepareWalk(const FrameRect& rect, float degrees, float scale, RotatedWalk* walk);
void WalkSquare(const RotatedWalk& walk, const FrameRect& rect, const std::uint16_t* sheet,
                int sheetWidth, int x, int y, Surface* destination);

}  // namespace

void SpriteSheet::DrawRotated(int x, int y, Surface* destination, float degrees, float scale) const {
    const FrameRect* rect = CurrentRect();
    if (destination == nullptr || rect == nullptr) {
        return;
    }
    RotatedWalk walk;
    if (PrepareWalk(*rect, degrees, scale, &walk)) {
        WalkSquare(walk, *rect, pixels, width, x, y, destination);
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

// Walks the (2R + 1)^2 square around (x, y); the steps are added for every row and column, also
// outside the destination, so that each pixel sees the same sums wherever the frame is drawn.
void WalkSquare(const RotatedWalk& walk, const FrameRect& rect, const std::uint16_t* sheet,
                int sheetWidth, int x, int y, Surface* destination) {
    const long long firstColumn = static_cast<long long>(x) - walk.radius;
    const long long lastColumn = static_cast<long long>(x) + walk.radius;
    const long long lastRow = static_cast<long long>(y) + walk.radius;
    const std::uint16_t key = g_colorKey;
    const unsigned columns = static_cast<unsigned>(rect.right - rect.left);
    const unsigned rows = static_cast<unsigned>(rect.bottom - rect.top);
    const std::uint16_t* frame = sheet + rect.top * sheetWidth + rect.left;
    float rowX = walk.rowX;
    float rowY = walk.rowY;
    for (long long row = static_cast<long long>(y) - walk.radius;
         row <= lastRow && row < destination->height; ++row) {
        if (row >= 0) {
            std::uint16_t* target = destination->pixels + row * destination->width;
            float sx = walk.j + rowX;
            float sy = walk.k + rowY;
            for (long long column = firstColumn;
                 column <= lastColumn && column < destination->width; ++column) {
                if (column >= 0) {
                    // One unsigned comparison per axis tests both ends of the frame.
                    const unsigned column0 = static_cast<unsigned>(static_cast<int>(sx) - rect.left);
                    const unsigned row0 = static_cast<unsigned>(static_cast<int>(sy) - rect.top);
                    if (column0 <= columns && row0 <= rows) {
                        const std::uint16_t value = frame[row0 * sheetWidth + column0];
                        if (value != key) {
                            target[column] = value;
                        }
                    }
                }
                sx = sx + walk.a;
                sy = sy - walk.d;
            }
        }
        rowX = rowX + walk.d;
        rowY = rowY + walk.a;
    }
}

}  // namespace

}  // namespace zubo
