#pragma once
// Where a 16-bit screen pixel becomes 24-bit (screenshots, the window, blits to 24-bit bitmaps),
// each field is widened by bit replication, so that black stays 0 and the top level becomes 255.
#include <cstdint>

#include "platform/core/device.h"

namespace zubo::device {

constexpr std::uint32_t Widen5(std::uint32_t field) { return field << 3 | field >> 2; }
constexpr std::uint32_t Widen6(std::uint32_t field) { return field << 2 | field >> 4; }

// The pixel as 0xRRGGBB.
constexpr std::uint32_t Widen565(std::uint16_t pixel) {
    return Widen5(pixel >> 11 & 0x1F) << 16 | Widen6(pixel >> 5 & 0x3F) << 8 | Widen5(pixel & 0x1F);
}
constexpr std::uint32_t Widen555(std::uint16_t pixel) {
    return Widen5(pixel >> 10 & 0x1F) << 16 | Widen5(pixel >> 5 & 0x1F) << 8 | Widen5(pixel & 0x1F);
}
constexpr std::uint32_t WidenPixel(std::uint16_t pixel, PixelFormat format) {
    return format == PixelFormat::Rgb565 ? Widen565(pixel) : Widen555(pixel);
}

}  // namespace zubo::device
