#pragma once
// 16-bit pixel values in the display's direct-colour layout, 5-6-5 or 5-5-5.
#include <cstdint>

#include "platform/api/gx.h"

namespace zubo {

// The display's properties, all zero until a display opens.
extern GXDisplayProperties g_displayProps;
// The pixel value that sprite drawing treats as transparent; 0 until a display opens.
extern std::uint16_t g_colorKey;

// A pixel value from 8-bit red, green and blue in the layout that g_displayProps names.
std::uint16_t MakePixel(int red, int green, int blue);
// The 8-bit channels of a pixel value; leaves them untouched when no layout is known.
void SplitPixel(std::uint16_t pixel, int& red, int& green, int& blue);

}  // namespace zubo
