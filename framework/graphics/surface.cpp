#include "framework/graphics/surface.h"

#include "framework/graphics/pixel.h"
#include "framework/graphics/pixel_block.h"

namespace zubo {

Surface::Surface(int width, int height) : pixels(AllocatePixelBlock(width, height)) {
    // A block that cannot be had leaves a 0 x 0 surface, on which every operation does nothing.
    if (pixels != nullptr) {
        this->width = width;
        this->height = height;
    }
}

Surface::Surface(int width, int height, std::uint16_t* memory)
    : width(width), height(height), pixels(memory), borrowed(true) {}

Surface::~Surface() {
    if (!borrowed) delete[] pixels;
}

void Surface::SetPixelRGB(int x, int y, int red, int green, int blue) {
    if (x < 0 || x >= width || y < 0 || y >= height) return;
    pixels[y * width + x] = MakePixel(red, green, blue);
}

}  // namespace zubo
