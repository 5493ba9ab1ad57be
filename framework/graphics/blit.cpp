#include <algorithm>
#include <cstring>

#include "framework/graphics/surface.h"

namespace zubo {

void Surface::Blit(int x, int y, const Surface* source) {
    if (source == nullptr || x >= width || y >= height) return;
    // A position left of or above this surface copies only the part of the source that lands inside.
    const std::int64_t targetX = std::max(x, 0);
    const std::int64_t targetY = std::max(y, 0);
    const std::int64_t sourceX = targetX - x;
    const std::int64_t sourceY = targetY - y;
    const std::int64_t columns = std::min<std::int64_t>(width - targetX, source->width - sourceX);
    const std::int64_t rows = std::min<std::int64_t>(height - targetY, source->height - sourceY);
    if (rows <= 0 || columns <= 0) return;
    for (std::int64_t k = 0; k < rows; ++k) {
        // memmove: a surface may be copied onto itself.
        std::memmove(pixels + (targetY + k) * width + targetX, source->pixels + (sourceY + k) * source->width + sourceX,
                     static_cast<std::size_t>(columns) * sizeof(std::uint16_t));
    }
}

}  // namespace zubo
