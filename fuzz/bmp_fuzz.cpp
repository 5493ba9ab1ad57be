// Hostile BMP files through the three readers: LoadBmp, Bitmap24(path) and Surface(path). Pictures
// of 1 M pixels up to the loader's bound are read too, at a lower rate: only when the file header's
// reserved byte says so, and only as the pixel budget allows (Surface(path) up to 4 M pixels).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "framework/gdi/bitmap24.h"
#include "framework/graphics/surface.h"
#include "fuzz/fuzz_device.h"

namespace {

using zubo::fuzz::Require;

// The copied bitmap and the surface (when it was read) must hold the loaded picture, or the 5 x 5
// stand-in.
void CheckAgainstLoaded(zubo::Bitmap24* loaded, zubo::Bitmap24& copy, const zubo::Surface* surface) {
    const int width = loaded ? loaded->Width() : 5;
    const int height = loaded ? loaded->Height() : 5;
    Require(copy.Width() == width && copy.Height() == height, "Bitmap24(path) has the loaded size");
    Require(!surface || (surface->width == width && surface->height == height), "Surface(path) has the loaded size");
    if (!loaded) return;
    const int corners[4][2] = {{0, 0}, {width - 1, 0}, {0, height - 1}, {width - 1, height - 1}};
    for (const auto& corner : corners) {
        int red = -1, green = -1, blue = -1;
        loaded->GetPixelRGB(corner[0], corner[1], &red, &green, &blue);
        int copiedRed = -1, copiedGreen = -1, copiedBlue = -1;
        copy.GetPixelRGB(corner[0], corner[1], &copiedRed, &copiedGreen, &copiedBlue);
        Require(red == copiedRed && green == copiedGreen && blue == copiedBlue, "the copy is pixel for pixel");
        Require(!surface || surface->pixels[corner[1] * width + corner[0]] == zubo::MakePixel(red, green, blue),
                "the surface holds MakePixel of each pixel");
    }
}

// Every input earns 250 pixels, so that large pictures take a small share of the run; a
// run starts with room for the largest one, so that an input found large reproduces on its own.
class PixelBudget {
public:
    void Earn() { left_ = std::min(left_ + kEarned, kMost); }
    bool Spend(long long pixels) {
        if (pixels > left_) return false;
        left_ -= pixels;
        return true;
    }

private:
    static constexpr long long kEarned = 250;
    static constexpr long long kMost = zubo::kMostBmpPixels;
    long long left_ = kMost;
};

bool TakesInput(const std::uint8_t* data, std::size_t size) {
    static PixelBudget budget;
    budget.Earn();
    const long long pixels = zubo::fuzz::CostlyBmpPixels(data, size);
    return pixels == 0 || ((data[zubo::fuzz::kLargeBmpByteAt] & 1) != 0 && budget.Spend(pixels));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const zubo::fuzz::FuzzDevice device;
    if (!TakesInput(data, size)) return 0;
    device.Write("image.bmp", data, size);
    const std::unique_ptr<zubo::Bitmap24> loaded(zubo::LoadBmp("image.bmp"));
    zubo::Bitmap24 copy("image.bmp");
    // Surface(path) converts pixel by pixel, most of the time a large picture takes: it reads those
    // up to 4 M pixels, so that no input comes near the run's limit of 10 s an input.
    constexpr long long kMostSurfacePixels = 1 << 22;
    std::unique_ptr<zubo::Surface> surface;
    if (zubo::fuzz::CostlyBmpPixels(data, size) <= kMostSurfacePixels) surface = std::make_unique<zubo::Surface>("image.bmp");
    CheckAgainstLoaded(loaded.get(), copy, surface.get());
    return 0;
}
