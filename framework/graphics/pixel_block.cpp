/*
 * Checks a pixel block's size before allocating it, without throwing.
 */
#include "framework/graphics/pixel_block.h"

#include <limits>
#include <new>

namespace zubo {

std::uint16_t* AllocatePixelBlock(int width, int height) {
    if (width < 0 || height < 0) return nullptr;
    // Cannot overflow: even the largest sides give 2 * (2^31 - 1)^2, just below 2^63.
    const std::int64_t bytes = static_cast<std::int64_t>(width) * height * 2;
    if (bytes > std::numeric_limits<std::int32_t>::max()) return nullptr;
    return new (std::nothrow) std::uint16_t[static_cast<std::size_t>(bytes / 2)];
}

}  // namespace zubo
