/*
 * Draws short strings with ExtTextOutW into small bitmaps and compares the pixels with the system
 * font's metrics. The bitmap renders the pixels of one colour as '#' marks in a string, which the
 * tests count or search. Both tests stop when no font is found, since they go on to use its
 * pointer.
 */
#include <gtest/gtest.h>

#include "platform/api/gdi.h"
#include "platform/gdi/system_font.h"
#include "tests/platform/gdi/gdi_test_bitmap.h"

namespace zubo {
namespace {

constexpr COLORREF kPaper = RGB(0, 0, 255);
constexpr COLORREF kInk = RGB(255, 0, 0);

int Count(const std::string& picture, char mark) { return static_cast<int>(std::count(picture.begin(), picture.end(), mark)); }

TEST(Text, OpaqueModeFillsTheCellAndTransparentModeDrawsGlyphsOnly) {
    device::SystemFont* font = device::SystemFont::Get();
    ASSERT_NE(font, nullptr) << "no sans-serif font found through fontconfig";
    const int advance = font->GlyphOf(L'H').advance + font->GlyphOf(L'i').advance;
    for (const int mode : {OPAQUE, TRANSPARENT}) {
        test::TestBitmap target(40, 20);
        SetBkMode(target.dc(), mode);
        SetBkColor(target.dc(), kPaper);
        SetTextColor(target.dc(), kInk);
        EXPECT_TRUE(ExtTextOutW(target.dc(), 2, 1, 0, nullptr, L"Hi", 2, nullptr));
        const std::string ink = target.Picture(kInk);
        EXPECT_GT(Count(ink, '#'), 10);
        const int cell = advance * font->CellHeight();
        // In opaque mode paper and ink must add up to the cell's area, so a blended third colour
        // would break the sum. In transparent mode the equation holds only when no paper pixel was
        // drawn.
        EXPECT_EQ(Count(target.Picture(kPaper), '#') + Count(ink, '#'), mode == OPAQUE ? cell : Count(ink, '#'));
        EXPECT_NE(target.At(2, 1), mode == OPAQUE ? RGB(0, 0, 0) : kPaper);
        EXPECT_EQ(target.At(1, 1), RGB(0, 0, 0));
        EXPECT_EQ(target.At(2 + advance, 1), RGB(0, 0, 0));
    }
}

TEST(Text, GlyphsSitOnTheBaselineBelowTheTopLeftCorner) {
    device::SystemFont* font = device::SystemFont::Get();
    ASSERT_NE(font, nullptr);
    test::TestBitmap target(20, 20);
    SetBkMode(target.dc(), TRANSPARENT);
    SetTextColor(target.dc(), kInk);
    ExtTextOutW(target.dc(), 0, 0, 0, nullptr, L"H", 1, nullptr);
    const std::string ink = target.Picture(kInk);
    // A picture row takes 21 characters for its 20 pixels, so index / 21 is the row: index 45 lies
    // in row 2.
    const int lastRow = static_cast<int>(ink.rfind('#') / 21);
    EXPECT_EQ(lastRow, font->Ascent() - 1);  // an H ends on the row above the baseline
    EXPECT_EQ(ink.find('#') / 21, static_cast<std::size_t>(font->Ascent() - font->GlyphOf(L'H').top));
}

}  // namespace
}  // namespace zubo
