#pragma once
// A block of pixel memory that GDI draws into or reads from: a DIB section or the screen.
#include <cstdint>

#include "platform/api/types.h"
#include "platform/core/device.h"

namespace zubo::device {

struct PixelTarget {
    std::uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;         // bytes from one row to the next, top row first
    int bitsPerPixel = 24;  // 24 (blue, green, red bytes) or 16
    PixelFormat format = PixelFormat::Rgb565;  // the layout of 16-bit pixels

    std::uint8_t* Row(int y) const { return bits + static_cast<std::ptrdiff_t>(y) * stride; }
};

// The whole screen as a target, in the pixel layout of this run.
PixelTarget ScreenTarget();

// A pixel in the target's format for a colour value: 24-bit bytes packed low to high as blue,
// green, red, or a 16-bit value made by truncating each channel.
std::uint32_t EncodeColour(const PixelTarget& target, COLORREF colour);
// The 16-bit pixel for 8-bit channels, truncated to the layout's field widths.
std::uint16_t PackPixel16(PixelFormat format, int red, int green, int blue);
// The 8-bit channels of a 16-bit pixel, each field widened by bit replication.
void UnpackPixel16(PixelFormat format, std::uint16_t pixel, int& red, int& green, int& blue);

// Sets columns left ... right - 1 of row y to an encoded pixel; the caller has clipped them.
void FillSpan(const PixelTarget& target, int y, int left, int right, std::uint32_t pixel);

}  // namespace zubo::device
