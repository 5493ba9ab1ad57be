/*
 * Draws with a Canvas and reads the result back from the pixels of the bitmap beneath it. Kind 1
 * draws on a bitmap and kind 0 on the screen, while kind 2 must stay without effect. The colour
 * and pen width set on a canvas last until they are changed, so the order of calls within a test
 * matters. Tests on resources compare the platform's counts of live or created objects before and
 * after, rather than with fixed numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/gdi/bitmap24.h"
#include "framework/gdi/canvas.h"
#include "platform/gdi/gdi_statistics.h"

namespace zubo {
namespace {

// A 100 x 100 bitmap of black pixels with a canvas on it.
class CanvasTest : public ::testing::Test {
protected:
    // Declared before the canvas, which needs its handle, and therefore destroyed after it.
    Bitmap24 bitmap{100, 100};
    Canvas canvas{1, bitmap.Handle()};

    // Returns the level of a grey pixel, or -1 when the channels differ or the position lies
    // outside the bitmap.
    int Grey(int x, int y) {
        int red = -1, green = -1, blue = -1;
        bitmap.GetPixelRGB(x, y, &red, &green, &blue);
        return red == green && green == blue ? red : -1;
    }
    // Rows of the top-left corner: '#' for a pixel of the colour, '.' for any other.
    std::string Corner(int size, int red, int green, int blue) {
        std::string text;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                int r = 0, g = 0, b = 0;
                bitmap.GetPixelRGB(x, y, &r, &g, &b);
                text += (r == red && g == green && b == blue) ? '#' : '.';
            }
            text += '\n';
        }
        return text;
    }
    // Searches the whole bitmap, so an exact count also shows that nothing was painted elsewhere.
    int CountOf(int red, int green, int blue) {
        int count = 0;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                int r = 0, g = 0, b = 0;
                bitmap.GetPixelRGB(x, y, &r, &g, &b);
                count += r == red && g == green && b == blue;
            }
        }
        return count;
    }
};

TEST_F(CanvasTest, StartsValidWithABlackPenOfWidthZero) {
    EXPECT_TRUE(canvas.valid);
    EXPECT_EQ(canvas.kind, 1);
    EXPECT_EQ(canvas.penWidth, 0);
    EXPECT_NE(canvas.pen, nullptr);
    EXPECT_NE(canvas.brush, nullptr);
}

TEST(Canvas, OtherKindsDoNothingAndReleaseNothing) {
    // The counts are taken before the bitmap exists, so the bitmap itself adds one object at the
    // end.
    const std::size_t objects = device::LiveGdiObjects();
    const std::size_t contexts = device::LiveDeviceContexts();
    Bitmap24 bitmap(4, 4);
    {
        Canvas canvas(2, bitmap.Handle());
        EXPECT_FALSE(canvas.valid);
        EXPECT_EQ(canvas.SetPenWidth(3), 0);
        canvas.SetColor(255, 255, 255);
        EXPECT_EQ(canvas.red, 0);
        canvas.FillRectangle(0, 0, 3, 3);
        canvas.DrawString(0, 0, "x");
        EXPECT_FALSE(canvas.StretchBitmap(0, 0, 4, 4, bitmap.Handle(), 0, 0, 4, 4));
        canvas.DrawBevel(0, 0, 3, 3, 1, false, false);
        // Checked while the canvas still lives: it holds no device context at all, rather than one
        // it gives back later.
        EXPECT_EQ(device::LiveDeviceContexts(), contexts);
    }
    int red = -1, green = -1, blue = -1;
    bitmap.GetPixelRGB(0, 0, &red, &green, &blue);
    // The channels start at -1, so a sum of 0 means that a black pixel was really read.
    EXPECT_EQ(red + green + blue, 0);
    EXPECT_EQ(device::LiveGdiObjects(), objects + 1);  // only the bitmap
}

TEST_F(CanvasTest, UnchangedColourCreatesNoPenOrBrush) {
    const device::GdiCounts before = device::GdiStatistics();
    canvas.SetColor(10, 20, 30);
    canvas.SetColor(10, 20, 30);
    canvas.SetColor(10, 20, 30);
    // Only the first call differs from the initial black and makes a pen and a brush; the two
    // repeats make none.
    EXPECT_EQ(device::GdiStatistics().pensCreated, before.pensCreated + 1);
    EXPECT_EQ(device::GdiStatistics().brushesCreated, before.brushesCreated + 1);
    // Setting the width has no such shortcut: even the unchanged width 0 makes a new pen and a new
    // brush.
    canvas.SetPenWidth(0);
    EXPECT_EQ(device::GdiStatistics().pensCreated, before.pensCreated + 2);
    EXPECT_EQ(device::GdiStatistics().brushesCreated, before.brushesCreated + 2);
}

TEST_F(CanvasTest, SetPenWidthReturnsThePreviousWidth) {
    EXPECT_EQ(canvas.SetPenWidth(3), 0);
    EXPECT_EQ(canvas.SetPenWidth(3), 3);
    EXPECT_EQ(canvas.SetPenWidth(1), 3);
}

TEST_F(CanvasTest, ColourComponentsAreStoredWholeAndDrawnByTheirLow8Bits) {
    // 256 is kept as it is in the field but painted as 0, and 257 is painted as 1.
    canvas.SetColor(256, 257, 10);
    EXPECT_EQ(canvas.red, 256);
    canvas.FillRectangle(0, 0, 0, 0);
    EXPECT_EQ(Corner(1, 0, 1, 10), "#\n");
}

TEST_F(CanvasTest, InclusiveRectanglesPointsAndLines) {
    canvas.SetColor(255, 255, 255);
    // Both corners belong to the rectangle, so equal corners still fill one pixel.
    canvas.FillRectangle(5, 5, 5, 5);
    EXPECT_EQ(CountOf(255, 255, 255), 1);
    EXPECT_EQ(Grey(5, 5), 255);
    canvas.SetColor(0, 0, 0);
    canvas.FillRectangle(5, 5, 5, 5);
    canvas.SetColor(200, 0, 0);
    // Only the outline is drawn; the pixel in the middle stays black.
    canvas.DrawRectangle(0, 0, 2, 2);
    EXPECT_EQ(Corner(4, 200, 0, 0), "###.\n#.#.\n###.\n....\n");
    canvas.SetColor(0, 200, 0);
    canvas.DrawPoint(4, 7);
    EXPECT_EQ(CountOf(0, 200, 0), 1);
    // A line stops before its end point: it paints 10, 11 and 12, which with the point above makes
    // 4 pixels, and leaves (13, 10) black.
    canvas.DrawLine(10, 10, 13, 10);
    EXPECT_EQ(CountOf(0, 200, 0), 4);
    EXPECT_EQ(Grey(13, 10), 0);
}

TEST_F(CanvasTest, WidePenPointCoversMoreThanOnePixel) {
    canvas.SetPenWidth(3);
    canvas.SetColor(0, 0, 255);
    // Width 3 reaches one pixel to each side of the point, so columns and rows 0 to 2 are covered.
    canvas.DrawPoint(1, 1);
    EXPECT_EQ(Corner(4, 0, 0, 255), "###.\n###.\n###.\n....\n");
}

TEST_F(CanvasTest, CircleIsTwiceTheRadiusAcross) {
    canvas.SetColor(255, 255, 255);
    canvas.FillCircle(50, 50, 10);
    // Start values outside the order of a real span, so a circle that paints nothing fails both
    // checks.
    int left = 100, right = -1;
    for (int x = 0; x < 100; ++x) {
        if (Grey(x, 50) == 255) left = std::min(left, x), right = std::max(right, x);
    }
    // Centre 50 and radius 10 give columns 40 to 59: 20 pixels, with column 60 left out.
    EXPECT_EQ(left, 40);
    EXPECT_EQ(right, 59);
}

TEST_F(CanvasTest, ClipLimitsAFillUntilReset) {
    canvas.SetColor(255, 255, 255);
    canvas.SetClip(10, 10, 19, 19);
    canvas.FillRectangle(0, 0, 99, 99);
    // The clip includes both its corners: 10 to 19 is 10 pixels each way.
    EXPECT_EQ(CountOf(255, 255, 255), 100);
    EXPECT_EQ(Grey(10, 10), 255);
    EXPECT_EQ(Grey(19, 19), 255);
    EXPECT_EQ(Grey(20, 19), 0);
    canvas.ResetClip();
    canvas.FillRectangle(0, 0, 99, 99);
    EXPECT_EQ(CountOf(255, 255, 255), 10000);
}

TEST_F(CanvasTest, TextLeavesBackgroundStateAsItWas) {
    // An unusual background colour, so that a restored value can be told from a default one.
    SetBkColor(canvas.dc, RGB(1, 2, 3));
    canvas.SetColor(255, 0, 0);
    canvas.DrawStringOnColor(0, 0, "Hi", 0, 0, 255);
    EXPECT_EQ(GetBkColor(canvas.dc), RGB(1, 2, 3));
    EXPECT_EQ(GetBkMode(canvas.dc), OPAQUE);
    EXPECT_EQ(GetTextColor(canvas.dc), RGB(255, 0, 0));  // the text colour is not restored
    EXPECT_GT(CountOf(0, 0, 255), 0);
    EXPECT_GT(CountOf(255, 0, 0), 0);
    // Text without a colour of its own must paint no background. The count of blue stays the same,
    // and the colour set on the context appears nowhere.
    const int paper = CountOf(0, 0, 255);
    canvas.DrawString(50, 50, "Hi");
    EXPECT_EQ(GetBkMode(canvas.dc), OPAQUE);
    EXPECT_EQ(CountOf(0, 0, 255), paper);
    EXPECT_EQ(CountOf(1, 2, 3), 0);
}

// The pixels a text of that many letters paints on a bitmap wide enough for 300 of them.
int PaintedByText(std::size_t letters) {
    Bitmap24 wide(2000, 20);
    Canvas canvas(1, wide.Handle());
    canvas.SetColor(255, 255, 255);
    canvas.DrawStringOnColor(0, 0, std::string(letters, 'l').c_str(), 0, 0, 255);
    int painted = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 2000; ++x) {
            int red = 0, green = 0, blue = 0;
            wide.GetPixelRGB(x, y, &red, &green, &blue);
            // White letters and blue paper both have blue 255, so this counts the whole box of the
            // text, whatever the shape of its letters.
            painted += blue == 255;
        }
    }
    return painted;
}

TEST(Canvas, TextIsCutAt255Characters) {
    const int cut = PaintedByText(255);
    // One letter less must paint less, which shows that the cut comes from the text's length and
    // not from the bitmap's edge.
    EXPECT_LT(PaintedByText(254), cut);
    EXPECT_EQ(PaintedByText(256), cut);
    EXPECT_EQ(PaintedByText(1000), cut);
}

TEST_F(CanvasTest, StretchBitmapScalesAndReportsFailure) {
    Bitmap24 source(2, 2);
    source.SetPixelRGB(1, 1, 7, 8, 9);
    EXPECT_TRUE(canvas.StretchBitmap(0, 0, 4, 4, source.Handle(), 0, 0, 2, 2));
    // Each source pixel grows to 2 x 2, so (1, 1) fills columns and rows 2 and 3.
    EXPECT_EQ(Corner(4, 7, 8, 9), "....\n....\n..##\n..##\n");
    // A negative target width is reported as a failure, not drawn mirrored.
    EXPECT_FALSE(canvas.StretchBitmap(0, 0, -4, 4, source.Handle(), 0, 0, 2, 2));
}

TEST_F(CanvasTest, BevelPixelsRaisedSunkenAndHollow) {
    // Sunken swaps the two edge shades, and hollow leaves the inside as it was, here the black
    // painted before each case.
    struct Case {
        bool sunken, hollow;
        int light, dark, face;
    } const cases[] = {{false, false, 223, 128, 192}, {true, false, 128, 223, 192}, {false, true, 223, 128, 0}};
    for (const Case& c : cases) {
        canvas.SetColor(0, 0, 0);
        canvas.FillRectangle(0, 0, 99, 99);
        canvas.DrawBevel(0, 0, 9, 9, 2, c.sunken, c.hollow);
        EXPECT_EQ(Grey(0, 0), c.light);
        // Column 1 is still edge, as the bevel is 2 pixels wide.
        EXPECT_EQ(Grey(1, 5), c.light);
        EXPECT_EQ(Grey(5, 9), c.dark);
        EXPECT_EQ(Grey(9, 5), c.dark);
        EXPECT_EQ(Grey(4, 4), c.face);
        EXPECT_EQ(Grey(0, 9), c.dark);  // the mitres join the shades diagonally
        EXPECT_EQ(Grey(9, 0), c.dark);
        EXPECT_EQ(Grey(10, 10), 0);
        // DrawBevel does not put the colour back: the canvas is left with the second shade.
        EXPECT_EQ(canvas.red, c.dark);
    }
}

// The mitres run from the outer corner to the inner one, a pixel of the second shade on each row.
TEST_F(CanvasTest, BevelMitresJoinTheCornersDiagonally) {
    canvas.DrawBevel(0, 0, 9, 9, 2, false, false);
    std::string rows;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const int grey = Grey(x, y);
            rows += grey == 223 ? 'L' : grey == 128 ? 'D' : grey == 192 ? 'F' : '.';
        }
        rows += '\n';
    }
    // The dark shade starts at column 9 in row 0, 8 in row 1 and 7 in row 2, the inner corner; at
    // the lower left it runs from column 2 in row 7 to column 0 in row 9.
    EXPECT_EQ(rows,
              "LLLLLLLLLD\n"
              "LLLLLLLLDD\n"
              "LLFFFFFDDD\n"
              "LLFFFFFFDD\n"
              "LLFFFFFFDD\n"
              "LLFFFFFFDD\n"
              "LLFFFFFFDD\n"
              "LLDFFFFFDD\n"
              "LDDDDDDDDD\n"
              "DDDDDDDDDD\n");
}

TEST(Canvas, DestructionGivesBackEveryObjectItMade) {
    const std::size_t objects = device::LiveGdiObjects();
    const std::size_t contexts = device::LiveDeviceContexts();
    {
        Bitmap24 bitmap(8, 8);
        Canvas canvas(1, bitmap.Handle());
        canvas.SetColor(1, 2, 3);
        canvas.SetPenWidth(2);
        canvas.SetClip(0, 0, 3, 3);
        canvas.DrawBevel(0, 0, 7, 7, 1, true, false);
    }
    EXPECT_EQ(device::LiveGdiObjects(), objects);
    EXPECT_EQ(device::LiveDeviceContexts(), contexts);
}

TEST(Canvas, WindowCanvasDrawsOnTheScreen) {
    Canvas canvas(0, nullptr);
    ASSERT_TRUE(canvas.valid);
    canvas.SetColor(255, 255, 255);
    canvas.FillRectangle(0, 0, 0, 0);
    int red = 0, green = 0, blue = 0;
    Bitmap24 copy(1, 1);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(nullptr);
    SelectObject(memory, copy.Handle());
    BitBlt(memory, 0, 0, 1, 1, screen, 0, 0, SRCCOPY);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    copy.GetPixelRGB(0, 0, &red, &green, &blue);
    EXPECT_EQ(red + green + blue, 3 * 255);
}

}  // namespace
}  // namespace zubo
