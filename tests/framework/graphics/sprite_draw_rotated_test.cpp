/*
 * Checks DrawRotated and DrawRotatedAbout pixel by pixel on frames whose colours tell where each
 * pixel came from. A test fills a surface with kUntouched and draws. It then either has
 * ExpectFrameAt rebuild the whole expected surface from a placement formula, or counts the altered
 * pixels with ChangedPixels. The fill has to come before the draw, because both helpers take
 * kUntouched to mean that nothing was drawn there.
 */
#include <cmath>
#include <limits>

#include "tests/framework/graphics/sprite_fixture.h"

namespace zubo {
namespace {

constexpr std::uint16_t kUntouched = 0x0001;

// Where each frame pixel (j, i) should land when inside, and no other destination pixel changed.
template <typename Place>
void ExpectFrameAt(const Surface& destination, int frameWidth, int frameHeight, Place place) {
    // Starts from an untouched surface and paints the frame over it, dropping pixels that place
    // sends outside, so clipping is part of the expectation.
    std::vector<std::uint16_t> expected(destination.width * destination.height, kUntouched);
    for (int i = 0; i < frameHeight; ++i) {
        for (int j = 0; j < frameWidth; ++j) {
            const auto [x, y] = place(j, i);
            if (x >= 0 && x < destination.width && y >= 0 && y < destination.height) {
                expected[y * destination.width + x] = Pixel565(DistinctColour(j, i));
            }
        }
    }
    int wrong = 0;
    for (int k = 0; k < destination.width * destination.height; ++k) {
        // The count goes on past five, but only the first five mismatches are printed, so a
        // misplaced frame does not flood the log.
        if (destination.pixels[k] != expected[k] && ++wrong <= 5) {
            ADD_FAILURE() << "pixel (" << k % destination.width << ", " << k / destination.width
                          << ") is " << destination.pixels[k] << ", not " << expected[k];
        }
    }
    EXPECT_EQ(wrong, 0);
}

int ChangedPixels(const Surface& destination) {
    return static_cast<int>(std::count_if(destination.pixels,
                                          destination.pixels + destination.width * destination.height,
                                          [](std::uint16_t p) { return p != kUntouched; }));
}

struct Point {
    int x;
    int y;
};

TEST_F(SpriteTest, DrawRotatedPlacesEveryPixelOfTheFrame) {
    struct Case {
        const char* name;
        int size;
        int x;
        int y;
        float degrees;
        // A plain function pointer takes only lambdas without captures, so each case repeats its
        // centre as literal numbers.
        Point (*place)(int j, int i);
    };
    // The frame's centre pixel (7, 30), from 15 / 2 and 61 / 2, lands on (x, y). At 90 degrees the
    // middle of the right edge, (14, 30), goes to (100, 93), above the centre. In the clipped case
    // (j, i) lands on (j - 4, i - 28), so columns 4 to 14 and rows 28 to 47 remain.
    const Case cases[] = {
        {"0 degrees copies the frame around its centre", 240, 100, 100, 0.0f,
         [](int j, int i) { return Point{100 + j - 7, 100 + i - 30}; }},
        // A quarter turn lays the 15 x 61 frame across exactly the 61 columns of the square, R = 30.
        {"90 degrees turns it counter-clockwise", 240, 100, 100, 90.0f,
         [](int j, int i) { return Point{100 + i - 30, 100 - (j - 7)}; }},
        {"clipped to the destination", 20, 3, 2, 0.0f,
         [](int j, int i) { return Point{3 + j - 7, 2 + i - 30}; }},
    };
    const auto sheet = OneFrameSheet(15, 61, DistinctColour);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface destination(c.size, c.size);
        Fill(destination, kUntouched);
        sheet->DrawRotated(c.x, c.y, &destination, c.degrees, 1.0f);
        ExpectFrameAt(destination, 15, 61, c.place);
    }
}

TEST_F(SpriteTest, DrawRotatedScalesThatLeaveNothingOrOnlyTheCentre) {
    struct Case {
        float scale;
        float degrees;
        int changed;
    };
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // A scale of -0.01 still leaves the centre pixel while -1.0 leaves nothing, so an early return
    // for every negative scale would break the third case. A scale or angle that is infinite or
    // not a number draws nothing.
    const Case cases[] = {
        {0.01f, 0.0f, 1},   {0.01f, 37.0f, 1},     {-0.01f, 0.0f, 1},
        {-1.0f, 0.0f, 0},   {0.0f, 0.0f, 0},       {kInfinity, 0.0f, 0},
        {std::nanf(""), 0.0f, 0}, {1.0f, std::nanf(""), 0}, {1.0f, kInfinity, 0},
    };
    const auto sheet = OneFrameSheet(15, 61, DistinctColour);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", degrees " << c.degrees);
        Surface destination(240, 320);
        Fill(destination, kUntouched);
        sheet->DrawRotated(100, 100, &destination, c.degrees, c.scale);
        EXPECT_EQ(ChangedPixels(destination), c.changed);
        if (c.changed == 1) {
            // The one pixel left is the frame's centre, (7, 30), at the requested point; the row
            // stride is the surface width, 240.
            EXPECT_EQ(destination.pixels[100 * 240 + 100], Pixel565(DistinctColour(7, 30)));
        }
    }
}

TEST_F(SpriteTest, DrawRotatedAboutPutsThePivotOnThePoint) {
    const auto sheet = OneFrameSheet(15, 61, DistinctColour);
    Surface upright(240, 320);
    Fill(upright, kUntouched);
    sheet->DrawRotatedAbout(120, 160, 7, 52, &upright, 0.0f, 1.0f);
    // The pivot (7, 52) lands on (120, 160), which puts the frame's top left corner at (113, 108).
    ExpectFrameAt(upright, 15, 61, [](int j, int i) { return Point{120 - 7 + j, 160 - 52 + i}; });

    Surface turned(240, 320);
    Fill(turned, kUntouched);
    sheet->DrawRotatedAbout(120, 160, 7, 52, &turned, 90.0f, 1.0f);
    // The pivot stays on (120, 160) while the rest turns around it: the top of its column, (7, 0),
    // moves from (120, 108) to (68, 160).
    ExpectFrameAt(turned, 15, 61, [](int j, int i) { return Point{120 + (i - 52), 160 - (j - 7)}; });
}

TEST_F(SpriteTest, DrawingSkipsTheColourKeyEmptyFramesAndSheetsWithoutFrames) {
    const auto sheet = OneFrameSheet(5, 5, [](int j, int i) {
        return (i + j) % 2 == 0 ? kKey : DistinctColour(j, i);
    });
    Surface destination(40, 40);
    Fill(destination, kUntouched);
    sheet->DrawRotated(10, 10, &destination, 0.0f, 1.0f);
    sheet->DrawRotatedAbout(30, 30, 0, 0, &destination, 0.0f, 1.0f);
    // Of the 25 frame pixels, 13 have an even i + j and are the key, which leaves 12 for each
    // draw. The two draws cover columns 8 to 12 and 30 to 34, so they do not overlap.
    EXPECT_EQ(ChangedPixels(destination), 2 * 12);
    // The 5 x 5 frame centred on (10, 10) starts at (8, 8). Its pixel (0, 0) is the key and (1, 0)
    // is not.
    EXPECT_EQ(destination.pixels[8 * 40 + 8], kUntouched);
    EXPECT_EQ(destination.pixels[8 * 40 + 9], Pixel565(DistinctColour(1, 0)));

    const SpriteSheet empty("no such file.bmp");
    empty.DrawFrame(0, 0, &destination, false, false, false, false);
    empty.DrawRotated(20, 20, &destination, 0.0f, 1.0f);
    empty.DrawRotatedAbout(20, 20, 0, 0, &destination, 0.0f, 1.0f);
    // With width 0 the end marker sits right beside the opening one, so the sheet has a frame,
    // unlike the missing file, but no pixels to draw.
    const auto narrow = OneFrameSheet(0, 3, DistinctColour);
    ASSERT_EQ(narrow->FrameWidth(), 0);
    narrow->DrawRotated(20, 20, &destination, 0.0f, 1.0f);
    narrow->DrawRotated(20, 20, &destination, 45.0f, 3.0f);
    // The surface was not refilled, so the same 24 shows that none of the five draws from the
    // empty and narrow sheets left a mark.
    EXPECT_EQ(ChangedPixels(destination), 2 * 12);
}

}  // namespace
}  // namespace zubo
