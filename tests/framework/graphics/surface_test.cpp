/*
 * Checks who owns a surface's pixels, what a size that yields no block leaves behind, and how
 * writes outside the area are dropped. The tests draw through the methods and then read the public
 * fields or the raw memory, where the pixel at x, y has index y * width + x. Exact colour values
 * depend on the display format, so the colour test sets 565 before it makes its surface.
 */
#include "framework/graphics/surface.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "tests/framework/graphics/display_format.h"
#include "tests/framework/graphics/surface_probe.h"

namespace zubo {
namespace {

using testing::CountOf;
using testing::kFormat565;
using testing::ScopedDisplayFormat;

TEST(Surface, OwnsAPixelBlockOfItsSize) {
    const auto surface = std::make_unique<Surface>(240, 320);
    EXPECT_EQ(surface->width, 240);
    EXPECT_EQ(surface->height, 320);
    EXPECT_NE(surface->pixels, nullptr);
    EXPECT_FALSE(surface->borrowed);
    surface->pixels[240 * 320 - 1] = 0x1234;  // the whole block is there (the sanitizer build checks)
}

TEST(Surface, WrapsBorrowedMemoryWithoutFreeingIt) {
    std::uint16_t memory[6] = {};
    {
        const auto surface = std::make_unique<Surface>(3, 2, memory);
        EXPECT_EQ(surface->pixels, memory);
        EXPECT_TRUE(surface->borrowed);
        surface->FillTriangle(0, 0, 3, 0, 0, 2, 7);
    }
    EXPECT_EQ(memory[0], 7);  // drawn into and left alone by the destructor
}

TEST(Surface, ABlockThatCannotBeHadLeavesAnEmptySurfaceThatIgnoresEverything) {
    constexpr int kMax = std::numeric_limits<int>::max();
    // After the negative sides come products too large for an int: 46341 * 46341 is 2147488281,
    // just above 2147483647. 32768 * 32768 is 2^30 and still fits, but at two bytes a pixel the
    // block needs 2^31 bytes, which does not.
    const struct Case { int width, height; } cases[] = {{-1, 10}, {10, -1}, {kMax, 2}, {46341, 46341}, {32768, 32768}};
    const Surface source(4, 4);
    for (const Case& c : cases) {
        Surface surface(c.width, c.height);
        EXPECT_EQ(surface.width, 0) << c.width << " x " << c.height;
        EXPECT_EQ(surface.height, 0);
        EXPECT_EQ(surface.pixels, nullptr);
        EXPECT_FALSE(surface.borrowed);
        surface.SetPixelRGB(0, 0, 255, 255, 255);
        surface.FillTriangle(0, 0, 10, 0, 0, 10, 1);
        surface.FillCircle(0, 0, 5, 1);
        surface.Blit(0, 0, &source);
        // A 4 x 4 source at -1, -1 still covers the origin, so its position alone does not rule
        // the copy out.
        surface.Blit(-1, -1, &source);
    }
}

TEST(Surface, SetPixelRGBWritesOnlyInside) {
    const ScopedDisplayFormat format(kFormat565);
    Surface surface(4, 3);
    testing::Clear(surface, 0);
    const struct Case { int x, y; } outside[] = {{4, 0}, {-1, 0}, {0, 3}, {0, -1}, {-1, -1}, {4, 3}};
    for (const Case& c : outside) surface.SetPixelRGB(c.x, c.y, 255, 255, 255);
    EXPECT_EQ(CountOf(surface, 0), 12);
    surface.SetPixelRGB(3, 2, 255, 0, 0);
    // 565 keeps the top five bits of red and blue: 159 >> 3 is 19, and 19 << 11 | 19 is 0x9813.
    surface.SetPixelRGB(0, 1, 159, 0, 159);
    EXPECT_EQ(surface.pixels[2 * 4 + 3], 0xF800);
    EXPECT_EQ(surface.pixels[1 * 4 + 0], 0x9813);
    EXPECT_EQ(CountOf(surface, 0), 10);
}

}  // namespace
}  // namespace zubo
