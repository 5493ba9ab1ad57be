/*
 * Creates DIB sections of various shapes and checks the record they report, the order of their
 * rows in memory and which requests are refused. MakeSection builds the header for all of these
 * tests, and the sign of its height decides whether memory starts with the top or the bottom row.
 * Pixel memory is read directly through the pointer that the creation call hands out.
 */
#include <gtest/gtest.h>

#include "platform/api/gdi.h"

namespace zubo {
namespace {

// A negative height asks for a top-down section, a positive one for bottom-up. Afterwards *bits
// points at the pixel memory, or is null if the section was refused.
HBITMAP MakeSection(int width, int height, int bitsPerPixel, void** bits, DWORD compression = BI_RGB) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, static_cast<WORD>(bitsPerPixel), compression,
                      0, 0, 0, 0, 0};
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

TEST(DibSection, ReportsItsRecordWithPositiveHeightAndPaddedRows) {
    struct Case {
        // widthBytes is the row rounded up to a multiple of 4: 3 pixels of 24 bits take 9 bytes
        // and pad to 12, 5 take 15 and pad to 16, and 3 of 16 bits take 6 and pad to 8.
        int width, height, bitsPerPixel, widthBytes;
    } const cases[] = {{3, -2, 24, 12}, {4, 2, 24, 12}, {5, -1, 24, 16}, {3, 2, 16, 8}};
    for (const Case& c : cases) {
        void* bits = nullptr;
        HBITMAP bitmap = MakeSection(c.width, c.height, c.bitsPerPixel, &bits);
        ASSERT_NE(bitmap, nullptr);
        BITMAP record{};
        EXPECT_EQ(GetObjectW(bitmap, sizeof record, &record), static_cast<int>(sizeof(BITMAP)));
        EXPECT_EQ(record.bmWidth, c.width);
        EXPECT_EQ(record.bmHeight, std::abs(c.height));
        EXPECT_EQ(record.bmWidthBytes, c.widthBytes);
        EXPECT_EQ(record.bmBitsPixel, c.bitsPerPixel);
        EXPECT_EQ(record.bmPlanes, 1);
        EXPECT_EQ(record.bmBits, bits);
        EXPECT_TRUE(DeleteObject(bitmap));
    }
    // bmBits is a pointer, so on a 64-bit host the record outgrows the 24 bytes it has with 32-bit
    // pointers.
    EXPECT_GT(sizeof(BITMAP), 24u);
}

TEST(DibSection, BottomUpMemoryStartsWithTheBottomRow) {
    for (const int height : {2, -2}) {
        void* memory = nullptr;
        HBITMAP bitmap = MakeSection(1, height, 24, &memory);
        HDC dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, bitmap);
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        const RECT topRow{0, 0, 1, 1};
        FillRect(dc, &topRow, red);
        const auto* bytes = static_cast<const std::uint8_t*>(memory);
        // A one-pixel row is 3 bytes padded to 4, so the top row starts at byte 4 when it is
        // stored last. The + 2 below picks red, as the bytes run blue, green, red.
        const int topOffset = height > 0 ? 4 : 0;
        EXPECT_EQ(bytes[topOffset + 2], 255) << height;
        EXPECT_EQ(bytes[4 - topOffset + 2], 0) << height;
        DeleteObject(red);
        // The bitmap is still selected into the DC, so the DC goes first, as in TestBitmap's
        // destructor.
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
}

TEST(DibSection, RefusesOtherFormatsAndSizes) {
    struct Case {
        int width, height, bitsPerPixel;
        // The total size counts as well as the sides: 16385 x 1 is refused for its width, while
        // 16384 x 16384 passes that bound but would need 805306368 bytes.
        DWORD compression;
    } const cases[] = {{0, 5, 24, BI_RGB},     {-1, 5, 24, BI_RGB},    {5, 0, 24, BI_RGB}, {16385, 1, 24, BI_RGB},
                       {1, -16385, 24, BI_RGB}, {16384, 16384, 24, BI_RGB}, {5, 5, 32, BI_RGB}, {5, 5, 24, 1},
                       {5, 5, 8, BI_RGB}};
    for (const Case& c : cases) {
        // Starts out non-null, so the null seen afterwards proves that the refused call cleared
        // it.
        void* bits = &bits;
        EXPECT_EQ(MakeSection(c.width, c.height, c.bitsPerPixel, &bits, c.compression), nullptr) << c.width;
        EXPECT_EQ(bits, nullptr);
    }
}

TEST(DibSection, DeletedHandleIsRefusedEverywhere) {
    void* bits = nullptr;
    HBITMAP bitmap = MakeSection(2, 2, 24, &bits);
    ASSERT_TRUE(DeleteObject(bitmap));
    BITMAP record{};
    EXPECT_EQ(GetObjectW(bitmap, sizeof record, &record), 0);
    EXPECT_FALSE(DeleteObject(bitmap));
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SelectObject(dc, bitmap), nullptr);
    DeleteDC(dc);
    EXPECT_EQ(GetObjectW(reinterpret_cast<HBITMAP>(std::uintptr_t{12345}), sizeof record, &record), 0);
}

}  // namespace
}  // namespace zubo
