/*
 * Copies and scales small bitmaps through BitBlt and StretchBlt and compares single pixels or
 * whole pictures with worked-out results. SetPixel24 prepares the sources through FillRect, and
 * TestBitmap reads results straight from bitmap memory, so no further GDI call stands between a
 * copy and its check. The screen test changes the global pixel format and leaves it at Rgb565.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/api/gdi.h"
#include "platform/core/device.h"
#include "tests/platform/gdi/gdi_test_bitmap.h"

namespace zubo {
namespace {

void SetPixel24(test::TestBitmap& bitmap, int x, int y, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    // Right and bottom are exclusive, so x + 1 and y + 1 cover exactly one pixel.
    const RECT pixel{x, y, x + 1, y + 1};
    FillRect(bitmap.dc(), &pixel, brush);
    DeleteObject(brush);
}

TEST(Blit, StretchBltScalesNearestNeighbour) {
    test::TestBitmap source(2, 2);
    const COLORREF colours[] = {RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9), RGB(10, 11, 12)};
    for (int k = 0; k < 4; ++k) SetPixel24(source, k % 2, k / 2, colours[k]);
    test::TestBitmap target(4, 4);
    EXPECT_TRUE(StretchBlt(target.dc(), 0, 0, 4, 4, source.dc(), 0, 0, 2, 2, SRCCOPY));
    for (int y = 0; y < 4; ++y) {
        // A source pixel becomes a 2 x 2 block: target (3, 1) maps to index (1 / 2) * 2 + 3 / 2 =
        // 1, the top right colour.
        for (int x = 0; x < 4; ++x) EXPECT_EQ(target.At(x, y), colours[(y / 2) * 2 + x / 2]) << x << "," << y;
    }
    test::TestBitmap shrunk(1, 1);
    EXPECT_TRUE(StretchBlt(shrunk.dc(), 0, 0, 1, 1, target.dc(), 0, 0, 4, 4, SRCCOPY));
    EXPECT_EQ(shrunk.At(0, 0), colours[3]);  // the pixel under the centre
}

TEST(Blit, CopiesOnlyWhereSourceAndClipReach) {
    test::TestBitmap source(2, 2);
    for (int k = 0; k < 4; ++k) SetPixel24(source, k % 2, k / 2, RGB(255, 255, 255));
    test::TestBitmap target(4, 3);
    HRGN region = CreateRectRgn(0, 0, 3, 3);
    SelectClipRgn(target.dc(), region);
    DeleteObject(region);
    // The 4 x 4 request starts at column 1, but the source has two columns and two rows, so just
    // columns 1 and 2 of rows 0 and 1 turn white.
    EXPECT_TRUE(BitBlt(target.dc(), 1, 0, 4, 4, source.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(target.Picture(RGB(255, 255, 255)), ".##.\n.##.\n....\n");
    test::TestBitmap offset(2, 2);
    // Target (0, 0) would read source (-1, -1), which does not exist, so it stays untouched;
    // target (1, 1) reads source (0, 0).
    EXPECT_TRUE(BitBlt(offset.dc(), 0, 0, 2, 2, source.dc(), -1, -1, SRCCOPY));
    EXPECT_EQ(offset.Picture(RGB(255, 255, 255)), "..\n.#\n");
    EXPECT_FALSE(StretchBlt(target.dc(), 0, 0, -1, 1, source.dc(), 0, 0, 1, 1, SRCCOPY));
    EXPECT_FALSE(BitBlt(target.dc(), 0, 0, 1, 1, source.dc(), 0, 0, 0x00EE0086));
}

TEST(Blit, ConvertsBetweenTwentyFourAndSixteenBits) {
    test::TestBitmap source(2, 1);
    SetPixel24(source, 0, 0, RGB(255, 128, 8));
    SetPixel24(source, 1, 0, RGB(254, 254, 254));
    test::TestBitmap sixteen(2, 1, 16);
    BitBlt(sixteen.dc(), 0, 0, 2, 1, source.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(sixteen.At16(0, 0), (31 << 11) | (31 << 5) | 0);  // truncated: 128 -> 31, 8 -> 0
    // Channels scale by value * 31 / 255 or value * 63 / 255 and not by a shift: 254 gives 30, 62
    // and 30, packed as 0xF7DE, where a shift would give 31, 63 and 31.
    EXPECT_EQ(sixteen.At16(1, 0), 0xF7DE);
    test::TestBitmap back(2, 1);
    BitBlt(back.dc(), 0, 0, 2, 1, sixteen.dc(), 0, 0, SRCCOPY);
    // Green 31 widens to 31 << 2 | 31 >> 4 = 125. In the next pixel red 30 becomes 30 << 3 | 30 >>
    // 2 = 247 and green 62 becomes 251.
    EXPECT_EQ(back.At(0, 0), RGB(255, 125, 0));  // widened by bit replication
    EXPECT_EQ(back.At(1, 0), RGB(247, 251, 247));
}

TEST(Blit, ScreenDcDrawsIntoTheScreenInItsLayout) {
    for (const auto format : {device::PixelFormat::Rgb565, device::PixelFormat::Rgb555}) {
        device::CurrentSettings().format = format;
        std::fill_n(device::ScreenPixels(), device::kScreenPixels, std::uint16_t{0});
        test::TestBitmap source(1, 1);
        SetPixel24(source, 0, 0, RGB(255, 255, 255));
        HDC screen = GetDC(nullptr);
        // The 5 x 5 block starts on the last screen pixel, so the rest of it falls off the right
        // and bottom edges.
        EXPECT_TRUE(StretchBlt(screen, 239, 319, 5, 5, source.dc(), 0, 0, 1, 1, SRCCOPY));
        const std::uint16_t white = format == device::PixelFormat::Rgb565 ? 0xFFFF : 0x7FFF;
        EXPECT_EQ(device::ScreenPixels()[device::kScreenPixels - 1], white);
        EXPECT_EQ(device::ScreenPixels()[device::kScreenPixels - 2], 0);
        test::TestBitmap copy(1, 1);
        BitBlt(copy.dc(), 0, 0, 1, 1, screen, 239, 319, SRCCOPY);
        EXPECT_EQ(copy.At(0, 0), RGB(255, 255, 255));
        ReleaseDC(nullptr, screen);
    }
    device::CurrentSettings().format = device::PixelFormat::Rgb565;
}

}  // namespace
}  // namespace zubo
