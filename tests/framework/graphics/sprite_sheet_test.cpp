/*
 * Checks how SpriteSheet finds frames from marker pixels and how it guards access to them. Each
 * test writes a small BMP with WriteBmp, or names a file that does not exist, and builds a sheet
 * from it. The scan tests compare the rectangles found with a table. The others select a frame
 * with SetFrame and then query it, since size, origin and pixel access all refer to the current
 * selection.
 */
#include <vector>

#include "tests/framework/graphics/sprite_fixture.h"

namespace zubo {
namespace {

// Markers are sheet coordinates, painted in the order listed. The outer index of animations is the
// animation and the inner one the frame, both in the order the scan finds them.
struct ScanCase {
    const char* name;
    int width;
    int height;
    std::vector<Dot> markers;
    std::vector<std::vector<FrameRect>> animations;
};

// Right and bottom are inclusive, so a width is right - left + 1 and an empty frame has right =
// left - 1.
bool operator==(const FrameRect& a, const FrameRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A frame lies strictly between its markers: opened at (0, 0) and closed at (4, 0) and (4, 3), it
// is {1, 1, 3, 2}, or 3 x 2 pixels. The first end marker is sought along the opening row, the
// second down the column of the first. Where one is absent, the sheet's last column or row is the
// limit, as in the 8 x 6 case ending at 7 and 5.
const ScanCase kScanCases[] = {
    {"two frames, then a later row joins the animation; the skipped row 4 hides (10, 4)",
     12, 9,
     {{0, 0, kAnimationMark}, {4, 0, kEndMark}, {4, 3, kEndMark},
      {5, 0, kFrameMark}, {8, 0, kEndMark}, {8, 4, kEndMark},
      {10, 4, kAnimationMark},
      {0, 5, kFrameMark}, {3, 5, kEndMark}, {3, 7, kEndMark}},
     {{{1, 1, 3, 2}, {6, 1, 7, 3}, {1, 6, 2, 6}}}},
    {"two animations",
     12, 6,
     {{0, 0, kAnimationMark}, {4, 0, kEndMark}, {4, 3, kEndMark},
      {5, 0, kAnimationMark}, {8, 0, kEndMark}, {8, 4, kEndMark}},
     {{{1, 1, 3, 2}}, {{6, 1, 7, 3}}}},
    {"a tall frame hides the opening marker at (20, 2)",
     24, 10,
     {{0, 0, kAnimationMark}, {3, 0, kEndMark}, {3, 6, kEndMark},
      {20, 2, kAnimationMark}, {23, 2, kEndMark}, {23, 4, kEndMark}},
     {{{1, 1, 2, 5}}}},
    {"no end marker reaches the right and bottom edges",
     8, 6, {{2, 1, kAnimationMark}}, {{{3, 2, 7, 5}}}},
    {"an end marker right of the opening gives width 0",
     4, 4, {{0, 0, kAnimationMark}, {1, 0, kEndMark}, {1, 3, kEndMark}}, {{{1, 1, 0, 2}}}},
    {"an opening marker on the bottom row gives height 0",
     6, 5, {{0, 4, kAnimationMark}, {3, 4, kEndMark}}, {{{1, 5, 2, 4}}}},
    {"a frame marker before any animation marker opens animation 0",
     8, 4,
     {{0, 0, kFrameMark}, {3, 0, kEndMark}, {3, 2, kEndMark},
      {4, 0, kAnimationMark}, {6, 0, kEndMark}, {6, 2, kEndMark}},
     {{{1, 1, 2, 1}}, {{5, 1, 5, 1}}}},
    {"markers of other kinds inside a run are passed over",
     8, 5,
     {{0, 0, kAnimationMark}, {2, 0, kFrameMark}, {5, 0, kEndMark},
      {5, 2, kAnimationMark}, {5, 3, kEndMark}},
     {{{1, 1, 4, 2}}}},
};

TEST_F(SpriteTest, ScanFindsTheMarkedFramesInReadingOrder) {
    for (const ScanCase& c : kScanCases) {
        SCOPED_TRACE(c.name);
        WriteBmp("sheet.bmp", c.width, c.height, Rgb{1, 2, 3}, c.markers);
        const SpriteSheet sheet("sheet.bmp");
        // Both counts are asserted before any indexing, so the loops cannot run past the expected
        // vectors. A failed assertion leaves the whole test, and later cases do not run.
        ASSERT_EQ(sheet.animations.count, static_cast<int>(c.animations.size()));
        for (int a = 0; a < sheet.animations.count; ++a) {
            const Animation& animation = sheet.animations.At(a);
            ASSERT_EQ(animation.frameCount, static_cast<int>(c.animations[a].size())) << a;
            for (int f = 0; f < animation.frameCount; ++f) {
                EXPECT_TRUE(animation.frames[f] == c.animations[a][f]) << a << " " << f;
            }
        }
        EXPECT_EQ(sheet.currentAnimation, 0);
        EXPECT_EQ(sheet.currentFrame, 0);
    }
}

TEST_F(SpriteTest, SetFrameAcceptsOnlyExistingFramesAndKeepsTheSelection) {
    WriteBmp("sheet.bmp", 12, 6, Rgb{1, 2, 3},
             {{0, 0, kAnimationMark}, {4, 0, kEndMark}, {4, 3, kEndMark},
              {5, 0, kAnimationMark}, {8, 0, kEndMark}, {8, 4, kEndMark}});
    SpriteSheet sheet("sheet.bmp");
    // Animation 0 has a single frame, so frame index 1 is already out of range.
    EXPECT_FALSE(sheet.SetFrame(0, 1));
    EXPECT_TRUE(sheet.SetFrame(1, 0));
    EXPECT_FALSE(sheet.SetFrame(2, 0));
    EXPECT_FALSE(sheet.SetFrame(-1, 0));
    // The refused calls came after SetFrame(1, 0), so this shows that a refusal leaves the
    // selection as it was. The selected frame is {6, 1, 7, 3}, hence 2 x 3.
    EXPECT_EQ(sheet.currentAnimation, 1);
    EXPECT_EQ(sheet.FrameWidth(), 2);
    EXPECT_EQ(sheet.FrameHeight(), 3);
    EXPECT_EQ(sheet.FrameCount(), 1);
}

TEST_F(SpriteTest, MissingFileGivesAFiveByFiveSheetWhoseQueriesReadNothing) {
    // Construction succeeds without the file; callers can tell by the animation count of 0, not by
    // the size, which is 5 x 5.
    SpriteSheet sheet("no such file.bmp");
    EXPECT_EQ(sheet.width, 5);
    EXPECT_EQ(sheet.height, 5);
    EXPECT_EQ(sheet.animations.count, 0);
    EXPECT_FALSE(sheet.SetFrame(0, 0));
    EXPECT_FALSE(sheet.IsValidFrame(0, 0));
    EXPECT_EQ(sheet.FrameCount(), 0);
    EXPECT_EQ(sheet.FrameWidth(), 0);
    EXPECT_EQ(sheet.FrameHeight(), 0);
    // Starting from 7 shows that FrameOrigin really writes zeros when there is no frame.
    std::int32_t x = 7;
    std::int32_t y = 7;
    sheet.FrameOrigin(&x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    std::uint16_t pixel = 0;
    EXPECT_FALSE(sheet.GetFramePixel(0, 0, &pixel));
    // A refused read still stores the colour key: 159 * 31 / 255 = 19, and 19 << 11 | 19 is
    // 0x9813.
    EXPECT_EQ(pixel, 0x9813);
    EXPECT_FALSE(sheet.SetFramePixel(0, 0, 0x1234));
}

TEST_F(SpriteTest, FramePixelsAreReadAndWrittenOnlyInsideTheCurrentFrame) {
    // Three frames in a row; the sheet goes on to the right of the third.
    WriteBmp("sheet.bmp", 16, 5, Rgb{8, 8, 8},
             {{0, 0, kAnimationMark}, {3, 0, kEndMark}, {3, 3, kEndMark},
              {4, 0, kFrameMark}, {6, 0, kEndMark}, {6, 3, kEndMark},
              {7, 0, kFrameMark}, {10, 0, kEndMark}, {10, 4, kEndMark}});
    SpriteSheet sheet("sheet.bmp");
    // The third frame is {8, 1, 9, 3}, so its pixel (0, 0) is sheet pixel (8, 1), at index 1 * 16
    // + 8.
    ASSERT_TRUE(sheet.SetFrame(0, 2));
    std::int32_t x = 0;
    std::int32_t y = 0;
    sheet.FrameOrigin(&x, &y);
    EXPECT_EQ(x, 8);
    EXPECT_EQ(y, 1);
    ASSERT_TRUE(sheet.SetFramePixel(0, 0, 0x1234));
    EXPECT_EQ(sheet.pixels[1 * 16 + 8], 0x1234);

    const std::uint16_t grey = MakePixel(8, 8, 8);
    struct Case {
        int x;
        int y;
        bool inside;
    };
    // Valid columns are 0 and 1 and valid rows 0 to 2. The refused cases lie one step beyond each
    // edge, and (1, 2) is the last pixel inside.
    const Case cases[] = {{-1, 0, false}, {0, -1, false}, {2, 0, false}, {0, 3, false},
                          {1, 2, true},   {0, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        std::uint16_t pixel = 0;
        EXPECT_EQ(sheet.GetFramePixel(c.x, c.y, &pixel), c.inside);
        // Pixel (0, 0) holds 0x1234 from the write above, so that write must stay ahead of this
        // loop.
        const std::uint16_t expected = !c.inside ? 0x9813 : (c.x == 0 && c.y == 0 ? 0x1234 : grey);
        EXPECT_EQ(pixel, expected);
    }
    // Column 2 of the frame is sheet column 10: inside the sheet, outside the frame.
    const std::uint16_t beside = sheet.pixels[1 * 16 + 10];
    EXPECT_FALSE(sheet.SetFramePixel(2, 0, 0x4321));
    EXPECT_FALSE(sheet.SetFramePixel(-1, 0, 0x4321));
    EXPECT_EQ(sheet.pixels[1 * 16 + 10], beside);
    // Frame column -1 would be sheet column 7, which must still hold the fill colour after the
    // refused write.
    EXPECT_EQ(sheet.pixels[1 * 16 + 7], grey);
}

}  // namespace
}  // namespace zubo
