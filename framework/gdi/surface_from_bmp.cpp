#include <array>

#include "framework/gdi/bitmap24.h"
#include "framework/graphics/pixel.h"
#include "framework/graphics/pixel_block.h"
#include "framework/graphics/surface.h"

namespace zubo {
namespace {

// MakePixel's value for every 8-bit level of each channel. For channels 0 ... 255 the three fields
// of every layout never overlap, so MakePixel(r, g, b) is exactly the OR of the three entries; the
// tables turn 76,800 single-precision conversions into 768.
struct ChannelPixels {
    std::array<std::uint16_t, 256> red{}, green{}, blue{};

    ChannelPixels() {
        for (int level = 0; level < 256; ++level) {
            red[level] = MakePixel(level, 0, 0);
            green[level] = MakePixel(0, level, 0);
            blue[level] = MakePixel(0, 0, level);
        }
    }
    std::uint16_t operator()(int r, int g, int b) const {
        return static_cast<std::uint16_t>(red[r & 0xFF] | green[g & 0xFF] | blue[b & 0xFF]);
    }
};

}  // namespace

Surface::Surface(const char* path) {
    Bitmap24 bitmap(path);
    pixels = AllocatePixelBlock(bitmap.Width(), bitmap.Height());
    borrowed = false;
    if (!pixels) return;
    width = bitmap.Width();
    height = bitmap.Height();
    const ChannelPixels makePixel;
    for (int y = 0; y < bitmap.height; ++y) {
        std::uint16_t* row = pixels + static_cast<std::ptrdiff_t>(y) * bitmap.width;
        for (int x = 0; x < bitmap.width; ++x) {
            int red = 0;
            int green = 0;
            int blue = 0;
            bitmap.GetPixelRGB(x, y, &red, &green, &blue);
            row[x] = makePixel(red, green, blue);
        }
    }
}

}  // namespace zubo
