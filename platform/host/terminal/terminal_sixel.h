#pragma once
// Sixel images in the 240 fixed colours of the 256-colour palette (its first 16 left out), written
// by hand: each image defines only the colours it uses and paints every one of its pixels.
#include <cstdint>
#include <string>

namespace zubo::host {

constexpr int kSixelColours = 240;

// The colour's red, green and blue (0 ... 255): colour c is the 256-colour palette's c + 16.
std::uint32_t SixelColourRgb(int colour);

// One sixel sequence (DCS ... ST) showing width x height pixels, rows packed, each a colour
// 0 ... 239, from the cursor's cell down; pixels below the last row are left as they are.
std::string SixelImage(const std::uint8_t* colours, int width, int height);

}  // namespace zubo::host
