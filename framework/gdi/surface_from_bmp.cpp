#include "framework/gdi/bgr_to_pixels.h"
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
    const ChannelPixels& makePixel = ChannelPixels::OfCurrentLayout();
    // The bitmap is a plain Bitmap24, so its pixel memory holds exactly what GetPixelRGB reads.
    for (int y = 0; y < bitmap.height; ++y) {
        std::uint16_t* row = pixels + static_cast<std::ptrdiff_t>(y) * bitmap.width;
        makePixel.ConvertRow(bitmap.bits + static_cast<std::ptrdiff_t>(y) * bitmap.stride, row, bitmap.width);
    }
}

}  // namespace zubo
