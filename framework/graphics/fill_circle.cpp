#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/graphics/span_fill.h"
#include "framework/graphics/surface.h"

namespace zubo {

namespace {

int HalfWidth(std::int64_t radius, std::int64_t dy);
void FillClippedSpan(Surface& target, int row, std::int64_t first, std::int64_t last, std::uint16_t pixel);

}  // namespace

void Surface::FillCircle(int centreX, int centreY, int radius, std::uint16_t pixel) {
    // 64-bit rows and columns: a disc far off the surface must not overflow on its way to being clipped.
    const std::int64_t firstRow = std::max<std::int64_t>(static_cast<std::int64_t>(centreY) - radius, 0);
    const std::int64_t lastRow = static_cast<std::int64_t>(centreY) + radius;
    for (std::int64_t y = firstRow; y <= lastRow && y < height; ++y) {
        const int half = HalfWidth(radius, y - centreY);
        FillClippedSpan(*this, static_cast<int>(y), static_cast<std::int64_t>(centreX) - half,
                 static_cast<std::int64_t>(centreX) + half, pixel);
    }
}

namespace {

// The truncated square root of |radius^2 - dy^2|, taken in double precision.
int HalfWidth(std::int64_t radius, std::int64_t dy) {
    const std::int64_t squared = std::llabs(radius * radius - dy * dy);
    return static_cast<int>(std::sqrt(static_cast<double>(squared)));
}

// Columns first ... last of row, each only where it lies inside the surface.
void FillClippedSpan(Surface& target, int row, std::int64_t first, std::int64_t last, std::uint16_t pixel) {
    const std::int64_t left = std::max<std::int64_t>(first, 0);
    const std::int64_t right = std::min<std::int64_t>(last, target.width - 1);
    if (left > right) return;
    FillSpan(target.pixels + static_cast<std::ptrdiff_t>(row) * target.width + left, right - left + 1, pixel);
}

}  // namespace

}  // namespace zubo
