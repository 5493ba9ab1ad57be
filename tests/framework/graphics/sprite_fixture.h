#pragma once
// Sprite sheets made for one test: BMP files written into a fresh device folder, 5-6-5 pixels.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/gdi/bitmap24.h"
#include "framework/graphics/pixel.h"
#include "framework/graphics/sprite_sheet.h"
#include "platform/files/device_folder.h"

namespace zubo {

struct Rgb {
    int red;
    int green;
    int blue;
};

constexpr Rgb kFrameMark{79, 171, 79};
constexpr Rgb kAnimationMark{239, 79, 100};
constexpr Rgb kEndMark{79, 239, 239};
constexpr Rgb kKey{159, 0, 159};

struct Dot {
    int x;
    int y;
    Rgb colour;
};

class SpriteTest : public ::testing::Test {
public:
    void SetUp() override {
        char folder[] = "/tmp/zubo-sprite-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        root_ = folder;
        device::SetDeviceFolder(root_.string());
        g_displayProps.ffFormat = 0xA0;
        g_colorKey = MakePixel(159, 0, 159);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    // Writes a BMP of the given size filled with fill, with the dots painted over it.
    static void WriteBmp(const char* path, int width, int height, Rgb fill,
                         const std::vector<Dot>& dots) {
        Bitmap24 bitmap(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                bitmap.SetPixelRGB(x, y, fill.red, fill.green, fill.blue);
            }
        }
        for (const Dot& dot : dots) {
            bitmap.SetPixelRGB(dot.x, dot.y, dot.colour.red, dot.colour.green, dot.colour.blue);
        }
        ASSERT_TRUE(bitmap.SaveBmp(path));
    }

    // A sheet holding one frame of width x height pixels whose pixel (j, i) has the colour
    // pattern(j, i), opened by an animation marker at (0, 0).
    template <typename Pattern>
    static std::unique_ptr<SpriteSheet> OneFrameSheet(int width, int height, Pattern pattern) {
        std::vector<Dot> dots{{0, 0, kAnimationMark},
                              {width + 1, 0, kEndMark},
                              {width + 1, height + 1, kEndMark}};
        for (int i = 0; i < height; ++i) {
            for (int j = 0; j < width; ++j) {
                dots.push_back({j + 1, i + 1, pattern(j, i)});
            }
        }
        WriteBmp("frame.bmp", width + 2, height + 2, kKey, dots);
        return std::make_unique<SpriteSheet>("frame.bmp");
    }

    std::filesystem::path root_;
};

// The 8-bit colour that becomes the 5-6-5 pixel with these fields.
constexpr Rgb Exact565(int red5, int green6, int blue5) {
    return Rgb{(red5 * 255 + 30) / 31, (green6 * 255 + 62) / 63, (blue5 * 255 + 30) / 31};
}
constexpr std::uint16_t Pixel565(Rgb rgb) {
    return static_cast<std::uint16_t>((rgb.red * 31 / 255) << 11 | (rgb.green * 63 / 255) << 5 |
                                      rgb.blue * 31 / 255);
}

// A colour for every frame pixel that no other pixel of a frame up to 64 x 64 shares, none of them
// the colour key or black.
constexpr Rgb DistinctColour(int j, int i) { return Exact565(j % 32, i % 64, 1 + j / 32); }

// Sets every pixel of the surface to value.
inline void Fill(Surface& surface, std::uint16_t value) {
    std::fill(surface.pixels, surface.pixels + surface.width * surface.height, value);
}

}  // namespace zubo
