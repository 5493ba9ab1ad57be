/*
 * Pins down the pixel memory of Bitmap24: rows of blue, green, red bytes, top row first, each
 * filled up to a multiple of four bytes. Pixels are set through SetPixelRGB and read back both
 * through GetPixelRGB and straight from Bits(), so that the two views must agree. Coordinates
 * outside the bitmap and a bitmap without memory are expected to do nothing.
 */
#include <gtest/gtest.h>

#include "framework/gdi/bitmap24.h"

namespace zubo {
namespace {

TEST(Bitmap24, InBoundsIsTheRectangleOfItsPixels) {
    Bitmap24 bitmap(3, 2);
    struct Case {
        int x, y;
        bool inside;
    } const cases[] = {{-1, 0, false}, {0, -1, false}, {3, 0, false}, {0, 2, false}, {2, 1, true}, {0, 0, true}};
    for (const Case& c : cases) EXPECT_EQ(bitmap.InBounds(c.x, c.y), c.inside) << c.x << "," << c.y;
}

TEST(Bitmap24, RowsArePaddedToFourBytes) {
    // The stride is three bytes a pixel rounded up to four: width 5 needs 15 bytes and gets 16,
    // width 4 needs 12 and gets no fill.
    for (const auto& [width, stride] : {std::pair{3, 12}, {4, 12}, {1, 4}, {5, 16}}) {
        Bitmap24 bitmap(width, 2);
        int w = 0, h = 0, s = 0;
        bitmap.GetDimensions(&w, &h, &s);
        EXPECT_EQ(s, stride);
        EXPECT_EQ(bitmap.Stride(), stride);
        int sizeWidth = 0, sizeHeight = 0;
        bitmap.GetSize(&sizeWidth, &sizeHeight);
        EXPECT_EQ(sizeWidth, width);
        EXPECT_EQ(sizeHeight, 2);
        EXPECT_NE(bitmap.Handle(), nullptr);
    }
}

TEST(Bitmap24, PixelsAreBlueGreenRedBytesKeepingTheLow8Bits) {
    Bitmap24 bitmap(3, 2);
    bitmap.SetPixelRGB(1, 0, 10, 20, 30);
    // Pixel 1 starts at byte 3, with blue first although the setter takes red first.
    EXPECT_EQ(bitmap.Bits()[3], 30);
    EXPECT_EQ(bitmap.Bits()[4], 20);
    EXPECT_EQ(bitmap.Bits()[5], 10);
    int red = 0, green = 0, blue = 0;
    bitmap.GetPixelRGB(1, 0, &red, &green, &blue);
    EXPECT_EQ(red, 10);
    EXPECT_EQ(green, 20);
    EXPECT_EQ(blue, 30);
    // 266 is 256 + 10, so its low 8 bits are 10.
    bitmap.SetPixelRGB(1, 0, 266, 20, 30);
    bitmap.GetPixelRGB(1, 0, &red, &green, &blue);
    EXPECT_EQ(red, 10);
    bitmap.SetPixelRGB(2, 1, 1, 2, 3);
    EXPECT_EQ(bitmap.Bits()[12 + 6 + 2], 1);  // row 1 starts one stride in
    // Column 3 would be byte 9, the first fill byte of row 0; without a bounds check the write
    // would land there.
    bitmap.SetPixelRGB(3, 0, 99, 99, 99);
    EXPECT_EQ(bitmap.Bits()[9], 0);  // the fill bytes are no pixel
}

TEST(Bitmap24, GetPixelOutsideLeavesTheOutputsAlone) {
    Bitmap24 bitmap(2, 2);
    for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}}) {
        int red = 7, green = 8, blue = 9;
        bitmap.GetPixelRGB(x, y, &red, &green, &blue);
        EXPECT_EQ(red, 7);
        EXPECT_EQ(green, 8);
        EXPECT_EQ(blue, 9);
    }
}

TEST(Bitmap24, CopyToCopiesUnscaledAndCutToTheTarget) {
    Bitmap24 source(2, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 2; ++x) source.SetPixelRGB(x, y, 100 + x, 50 + y, 1);
    }
    Bitmap24 target(3, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) target.SetPixelRGB(x, y, 9, 9, 9);
    }
    // The sizes differ in both directions, 2 x 3 into 3 x 2, so only the shared 2 x 2 corner is
    // copied.
    source.CopyTo(&target);
    int red = 0, green = 0, blue = 0;
    target.GetPixelRGB(1, 1, &red, &green, &blue);
    EXPECT_EQ(red, 101);
    EXPECT_EQ(green, 51);
    target.GetPixelRGB(2, 0, &red, &green, &blue);
    EXPECT_EQ(red, 9);  // beyond the source's width the target keeps its pixels
}

TEST(Bitmap24, SizeThePlatformRefusesGivesAnEmptyBitmap) {
    Bitmap24 bitmap(0, 5);
    EXPECT_EQ(bitmap.Handle(), nullptr);
    EXPECT_EQ(bitmap.Bits(), nullptr);
    EXPECT_FALSE(bitmap.InBounds(0, 0));
    // With no pixel memory behind it, the setter must return without writing.
    bitmap.SetPixelRGB(0, 0, 1, 2, 3);
}

}  // namespace
}  // namespace zubo
