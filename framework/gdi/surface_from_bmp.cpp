#include "framework/gdi/bitmap24.h"
#include "framework/graphics/pixel.h"
#include "framework/graphics/pixel_block.h"
#include "framework/graphics/surface.h"

namespace zubo {

Surface::Surface(const char* path) {
    Bitmap24 bitmap(path);
    pixels = AllocatePixelBlock(bitmap.Width(), bitmap.Height());
    borrowed = false;
    if (!pixels) return;
    width = bitmap.Width();
    height = bitmap.Height();
    for (int y = 0; y < height; ++y) {
        std::uint16_t* row = pixels + static_cast<std::ptrdiff_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            int red = 0;
            int green = 0;
            int blue = 0;
            bitmap.GetPixelRGB(x, y, &red, &green, &blue);
            row[x] = MakePixel(red, green, blue);
        }
    }
}

}  // namespace zubo
