// Hostile BMP files through the three readers: LoadBmp, Bitmap24(path) and Surface(path).
#include <cstddef>
#include <cstdint>
#include <memory>

#include "framework/gdi/bitmap24.h"
#include "framework/graphics/surface.h"
#include "fuzz/fuzz_device.h"

namespace {

using zubo::fuzz::Require;

// The surface and the copied bitmap must hold the loaded picture, or the 5 x 5 stand-in.
void CheckAgainstLoaded(zubo::Bitmap24* loaded, zubo::Bitmap24& copy, const zubo::Surface& surface) {
    const int width = loaded ? loaded->Width() : 5;
    const int height = loaded ? loaded->Height() : 5;
    Require(copy.Width() == width && copy.Height() == height, "Bitmap24(path) has the loaded size");
    Require(surface.width == width && surface.height == height, "Surface(path) has the loaded size");
    if (!loaded) return;
    const int corners[4][2] = {{0, 0}, {width - 1, 0}, {0, height - 1}, {width - 1, height - 1}};
    for (const auto& corner : corners) {
        int red = -1, green = -1, blue = -1;
        loaded->GetPixelRGB(corner[0], corner[1], &red, &green, &blue);
        int copiedRed = -1, copiedGreen = -1, copiedBlue = -1;
        copy.GetPixelRGB(corner[0], corner[1], &copiedRed, &copiedGreen, &copiedBlue);
        Require(red == copiedRed && green == copiedGreen && blue == copiedBlue, "the copy is pixel for pixel");
        Require(surface.pixels[corner[1] * width + corner[0]] == zubo::MakePixel(red, green, blue),
                "the surface holds MakePixel of each pixel");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const zubo::fuzz::FuzzDevice device;
    if (zubo::fuzz::IsCostlyBmp(data, size)) return 0;
    device.Write("image.bmp", data, size);
    const std::unique_ptr<zubo::Bitmap24> loaded(zubo::LoadBmp("image.bmp"));
    zubo::Bitmap24 copy("image.bmp");
    const zubo::Surface surface("image.bmp");
    CheckAgainstLoaded(loaded.get(), copy, surface);
    return 0;
}
