#include "framework/graphics/rotated_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/graphics/pixel.h"
#include "tests/framework/graphics/sprite_fixture.h"

namespace zubo {
namespace {

// The steps DrawRotated takes for an angle and a scale, as its definition gives them.
RotatedWalk WalkFor(const FrameRect& rect, float degrees, float scale) {
    const int halfWidth = (rect.right - rect.left + 1) / 2;
    const int halfHeight = (rect.bottom - rect.top + 1) / 2;
    RotatedWalk walk{};
    walk.radius = static_cast<int>(std::sqrt(static_cast<double>(halfWidth * halfWidth + halfHeight * halfHeight)) * scale);
    const double theta = static_cast<float>(degrees * -0.0174532924f);
    walk.a = static_cast<float>(std::cos(theta) * (1.0 / scale));
    walk.d = static_cast<float>(std::sin(theta) * (1.0 / scale));
    const float r = static_cast<float>(walk.radius);
    walk.rowX = static_cast<float>(rect.left + halfWidth) - r * walk.d;
    walk.rowY = static_cast<float>(rect.top + halfHeight) - r * walk.a;
    walk.j = (-r) * walk.a;
    walk.k = (-walk.d) * (-r);
    return walk;
}

struct Picture {
    int width, height;
};

// Frames of every shape on a sheet with colour-key pixels, drawn turned, scaled and placed inside,
// across and outside destinations of several sizes, also with made-up steps no angle gives: four
// rows at a time must leave every destination pixel as the walk one pixel at a time does.
TEST(RotatedWalk, FourRowsAtATimeDrawExactlyAsOnePixelAtATime) {
    const std::uint16_t key = 0xF81F;
    const std::uint16_t savedKey = g_colorKey;
    g_colorKey = key;
    Surface sheet(60, 120);
    unsigned seed = 2024;
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u, seed >> 8; };
    for (int k = 0; k < sheet.width * sheet.height; ++k) sheet.pixels[k] = next() % 5 == 0 ? key : static_cast<std::uint16_t>(next());
    const FrameRect frames[] = {{1, 1, 24, 110}, {30, 2, 44, 62}, {50, 5, 58, 104}, {7, 7, 7, 7}, {0, 0, 59, 119}, {20, 3, 21, 3}};
    const Picture pictures[] = {{240, 320}, {37, 23}, {5, 1}, {1, 9}};
    const float angles[] = {0.0f, 37.0f, -37.0f, 90.0f, 211.0f, 359.9f, 1e6f};
    const float scales[] = {1.0f, 0.37f, 2.5f, -1.0f};
    const int places[][2] = {{120, 160}, {0, 0}, {-20, 300}, {230, -15}, {18, 11}, {-500, 40}};
    for (const Picture& picture : pictures) {
        Surface plain(picture.width, picture.height);
        Surface fast(picture.width, picture.height);
        std::vector<RotatedWalk> walks;
        for (const FrameRect& rect : frames) {
            for (const float angle : angles) {
                for (const float scale : scales) walks.push_back(WalkFor(rect, angle, scale));
            }
        }
        for (std::size_t w = 0; w < walks.size(); ++w) {
            const FrameRect& rect = frames[w / (std::size(angles) * std::size(scales))];
            RotatedWalk walk = walks[w];
            if (walk.radius < 0) continue;
            for (const auto& place : places) {
                std::fill_n(plain.pixels, picture.width * picture.height, std::uint16_t{0x1234});
                std::fill_n(fast.pixels, picture.width * picture.height, std::uint16_t{0x1234});
                WalkSquare(walk, rect, sheet.pixels, sheet.width, place[0], place[1], &plain);
                WalkSquareFourRows(walk, rect, sheet.pixels, sheet.width, place[0], place[1], &fast);
                ASSERT_TRUE(std::equal(plain.pixels, plain.pixels + picture.width * picture.height, fast.pixels))
                    << picture.width << "x" << picture.height << " frame " << rect.left << "," << rect.top << " walk " << w
                    << " at " << place[0] << "," << place[1];
            }
            // Steps that drift: sums that leave the frame and come back, rows that start far off.
            walk.a = walk.a * 1.0001f + 0.003f;
            walk.d = walk.d * 0.9999f - 0.002f;
            walk.rowX = walk.rowX + 0.4999f;
            std::fill_n(plain.pixels, picture.width * picture.height, std::uint16_t{0x1234});
            std::fill_n(fast.pixels, picture.width * picture.height, std::uint16_t{0x1234});
            WalkSquare(walk, rect, sheet.pixels, sheet.width, 17, 9, &plain);
            WalkSquareFourRows(walk, rect, sheet.pixels, sheet.width, 17, 9, &fast);
            ASSERT_TRUE(std::equal(plain.pixels, plain.pixels + picture.width * picture.height, fast.pixels)) << "drifting walk " << w;
        }
    }
    g_colorKey = savedKey;
}

// A sheet of random pixels, a quarter of them the colour key.
void FillWithKeyAndNoise(Surface* sheet, unsigned seed, std::uint16_t key) {
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u, seed >> 8; };
    for (int k = 0; k < sheet->width * sheet->height; ++k) sheet->pixels[k] = next() % 4 == 0 ? key : static_cast<std::uint16_t>(next());
}

template <std::size_t kFrames, std::size_t kPictures, std::size_t kAngles, std::size_t kScales, std::size_t kPlaces>
struct QuarterTurnCases {
    FrameRect frames[kFrames];
    Picture pictures[kPictures];
    float angles[kAngles];
    float scales[kScales];
    int places[kPlaces][2];
    // Added to the rows' start sums: walks no angle gives, whose rows start part way between pixels.
    float shiftX;
    float shiftY;
};

// Draws every case with the quarter-turn walk (into memory apart from the sheet every other time)
// and with the walk one pixel at a time, asserting the same pictures; returns how many cases the
// quarter-turn walk took. Only a scale of 1 keeps a step at exactly 1, so only those may be refused.
template <typename Cases>
int ExpectQuarterTurnsAsOnePixelAtATime(const Surface& sheet, const Cases& cases) {
    int quarterTurns = 0;
    for (const Picture& picture : cases.pictures) {
        Surface plain(picture.width, picture.height);
        Surface quarter(picture.width, picture.height);
        for (const FrameRect& rect : cases.frames) {
            for (const float angle : cases.angles) {
                for (const float scale : cases.scales) {
                    RotatedWalk walk = WalkFor(rect, angle, scale);
                    if (walk.radius < 0) continue;
                    walk.rowX = walk.rowX + cases.shiftX;
                    walk.rowY = walk.rowY + cases.shiftY;
                    for (const auto& place : cases.places) {
                        std::fill_n(plain.pixels, picture.width * picture.height, std::uint16_t{0x1234});
                        std::fill_n(quarter.pixels, picture.width * picture.height, std::uint16_t{0x1234});
                        WalkSquare(walk, rect, sheet.pixels, sheet.width, place[0], place[1], &plain);
                        if (!WalkSquareQuarterTurn(walk, rect, sheet.pixels, sheet.width, place[0], place[1], &quarter,
                                                   quarterTurns % 2 == 1)) {
                            EXPECT_NE(std::fabs(scale), 1.0f) << angle;
                            continue;
                        }
                        ++quarterTurns;
                        EXPECT_TRUE(std::equal(plain.pixels, plain.pixels + picture.width * picture.height, quarter.pixels))
                            << picture.width << "x" << picture.height << " frame " << rect.left << "," << rect.top << " angle "
                            << angle << " scale " << scale << " at " << place[0] << "," << place[1];
                        if (::testing::Test::HasFailure()) return quarterTurns;
                    }
                }
            }
        }
    }
    return quarterTurns;
}

// Quarter turns of frames of every shape (runs and sideways tiles of every remainder, frames at the
// sheet's edge), at the scales that keep a step exactly 1 and at others, placed inside, across and
// outside destinations: the quarter-turn walk draws exactly what the walk one pixel at a time draws,
// and refuses every other angle.
TEST(RotatedWalk, QuarterTurnsDrawExactlyAsOnePixelAtATime) {
    const std::uint16_t key = 0xF81F;
    const std::uint16_t savedKey = g_colorKey;
    g_colorKey = key;
    Surface sheet(60, 120);
    FillWithKeyAndNoise(&sheet, 77, key);
    const QuarterTurnCases<13, 4, 9, 5, 7> cases{
        {{1, 1, 24, 110}, {30, 2, 44, 62}, {50, 5, 58, 104}, {7, 7, 7, 7}, {0, 0, 59, 119}, {20, 3, 21, 3}, {3, 40, 12, 41},
         {33, 70, 40, 119}, {3, 45, 20, 60}, {25, 64, 41, 80}, {42, 111, 59, 119}, {0, 30, 10, 50}, {20, 0, 35, 12}},
        {{240, 320}, {37, 23}, {5, 1}, {1, 9}},
        {0.0f, 90.0f, 180.0f, 270.0f, -90.0f, 360.0f, 450.0f, -180.0f, 720.0f},
        {1.0f, -1.0f, 0.5f, 2.0f, 3.0f},
        {{120, 160}, {0, 0}, {-20, 300}, {230, -15}, {18, 11}, {-500, 40}, {239, 319}},
        0.0f,
        0.0f};
    EXPECT_GT(ExpectQuarterTurnsAsOnePixelAtATime(sheet, cases), 1000);
    Surface untouched(9, 9);
    std::fill_n(untouched.pixels, 81, std::uint16_t{0x1234});
    for (const float angle : {37.0f, 89.0f, 180.5f, 45.0f}) {
        EXPECT_FALSE(WalkSquareQuarterTurn(WalkFor(cases.frames[0], angle, 1.0f), cases.frames[0], sheet.pixels, sheet.width, 4, 4,
                                           &untouched, false));
    }
    EXPECT_TRUE(std::all_of(untouched.pixels, untouched.pixels + 81, [](std::uint16_t p) { return p == 0x1234; }));
    g_colorKey = savedKey;
}

// Frames far along wide and tall sheets, where the walk's sums are coarse enough that the tiny step
// and the row starts round differently from row to row: still the very same pictures.
TEST(RotatedWalk, QuarterTurnsFarIntoLargeSheetsDrawExactlyAsOnePixelAtATime) {
    const std::uint16_t key = 0xF81F;
    const std::uint16_t savedKey = g_colorKey;
    g_colorKey = key;
    Surface wide(4200, 40);
    FillWithKeyAndNoise(&wide, 5, key);
    Surface tall(40, 4200);
    FillWithKeyAndNoise(&tall, 6, key);
    const QuarterTurnCases<4, 2, 6, 1, 5> wideCases{{{1000, 3, 1023, 38}, {2040, 1, 2099, 20}, {4100, 0, 4108, 39}, {4170, 5, 4199, 12}},
                                                   {{240, 320}, {37, 23}},
                                                   {0.0f, 90.0f, 180.0f, 270.0f, -90.0f, 450.0f},
                                                   {1.0f},
                                                   {{120, 160}, {0, 0}, {230, -15}, {-20, 300}, {239, 319}},
                                                   0.0f,
                                                   0.0f};
    const QuarterTurnCases<4, 2, 6, 1, 5> tallCases{{{3, 1000, 38, 1023}, {1, 2040, 20, 2099}, {0, 4100, 39, 4108}, {5, 4170, 12, 4199}},
                                                   {{240, 320}, {37, 23}},
                                                   {0.0f, 90.0f, 180.0f, 270.0f, -90.0f, 450.0f},
                                                   {1.0f},
                                                   {{120, 160}, {0, 0}, {230, -15}, {-20, 300}, {239, 319}},
                                                   0.0f,
                                                   0.0f};
    EXPECT_EQ(ExpectQuarterTurnsAsOnePixelAtATime(wide, wideCases), 240);
    EXPECT_EQ(ExpectQuarterTurnsAsOnePixelAtATime(tall, tallCases), 240);
    g_colorKey = savedKey;
}

// Rows that start half a pixel or a quarter off, so that the rows on either side of zero
// truncate to the same frame row (or column) at the sheet's edge: two rows read it, as in the walk
// one pixel at a time.
TEST(RotatedWalk, QuarterTurnsWithRowsStartingBetweenPixelsDrawExactlyAsOnePixelAtATime) {
    const std::uint16_t key = 0xF81F;
    const std::uint16_t savedKey = g_colorKey;
    g_colorKey = key;
    Surface sheet(60, 120);
    FillWithKeyAndNoise(&sheet, 91, key);
    int quarterTurns = 0;
    for (const float shift : {0.5f, -0.5f, 0.25f, -0.75f}) {
        const QuarterTurnCases<5, 2, 4, 1, 4> cases{{{0, 30, 10, 50}, {20, 0, 35, 12}, {0, 0, 17, 19}, {1, 1, 24, 110}, {5, 3, 13, 40}},
                                                    {{240, 320}, {37, 23}},
                                                    {0.0f, 90.0f, 180.0f, 270.0f},
                                                    {1.0f},
                                                    {{120, 160}, {0, 0}, {30, 10}, {239, 319}},
                                                    shift,
                                                    shift};
        quarterTurns += ExpectQuarterTurnsAsOnePixelAtATime(sheet, cases);
    }
    EXPECT_EQ(quarterTurns, 4 * 5 * 2 * 4 * 4);
    g_colorKey = savedKey;
}

// Drawn into its own sheet, a frame reads pixels the drawing has already changed, in the order of
// the walk one pixel at a time; so DrawRotated walks that way there.
TEST_F(SpriteTest, DrawRotatedIntoItsOwnSheetReadsAsThePixelByPixelWalk) {
    for (const float angle : {37.0f, 90.0f, 180.0f}) {
        const auto sheet = OneFrameSheet(15, 61, DistinctColour);
        const FrameRect rect{1, 1, 15, 61};
        Surface expected(sheet->width, sheet->height);
        std::copy(sheet->pixels, sheet->pixels + sheet->width * sheet->height, expected.pixels);
        WalkSquare(WalkFor(rect, angle, 1.0f), rect, expected.pixels, expected.width, 9, 28, &expected);
        sheet->DrawRotated(9, 28, sheet.get(), angle, 1.0f);
        EXPECT_TRUE(std::equal(expected.pixels, expected.pixels + expected.width * expected.height, sheet->pixels)) << angle;
    }
}

}  // namespace
}  // namespace zubo
