/*
 * Draws a frame of six differently coloured pixels with DrawFrame and compares the outcome as
 * text. LetterSheet builds the frame through the fixture, a test draws it on a surface filled with
 * 0, and Letters turns the pixels back into strings such as abc./def. for comparison. The tests
 * cover mirroring and quarter turns, centring, clipping and the colour key.
 */
#include <string>

#include "tests/framework/graphics/sprite_fixture.h"

namespace zubo {
namespace {

// The 3 x 2 frame a b c / d e f, each letter a colour of its own.
Rgb Letter(char letter) { return Exact565(letter - 'a' + 1, 2 * (letter - 'a') + 3, 5); }

// Call it from inside a SpriteTest test: SetUp chooses the folder that receives the BMP and sets
// the pixel format and colour key.
std::unique_ptr<SpriteSheet> LetterSheet() {
    const char* rows[] = {"abc", "def"};
    return SpriteTest::OneFrameSheet(3, 2, [&](int j, int i) { return Letter(rows[i][j]); });
}

// The destination's pixels in the given rectangle as letters, rows joined by '/'; '.' for
// pixels left alone.
std::string Letters(const Surface& destination, int left, int top, int columns, int rows) {
    std::string text;
    for (int y = top; y < top + rows; ++y) {
        if (y > top) text += '/';
        for (int x = left; x < left + columns; ++x) {
            // The index has no bounds check, so the rectangle must lie inside the destination; on
            // a surface 6 wide, x = 6 would read the next row's first pixel.
            const std::uint16_t value = destination.pixels[y * destination.width + x];
            char letter = '.';
            for (char c = 'a'; c <= 'f'; ++c) {
                const Rgb rgb = Letter(c);
                if (value == MakePixel(rgb.red, rgb.green, rgb.blue)) letter = c;
            }
            text += letter;
        }
    }
    return text;
}

TEST_F(SpriteTest, DrawFrameGivesTheEightSymmetries) {
    struct Case {
        bool mirrorX;
        bool mirrorY;
        bool quarterTurn;
        const char* expected;
    };
    // The mirrors apply before the turn, which is counter-clockwise: mirrorX makes cba/fed, whose
    // right column a d becomes the top row of ad/be/cf.
    const Case cases[] = {
        {false, false, false, "abc./def./..../...."}, {true, false, false, "cba./fed./..../...."},
        {false, true, false, "def./abc./..../...."},  {true, true, false, "fed./cba./..../...."},
        {false, false, true, "cf../be../ad../...."},  {true, false, true, "ad../be../cf../...."},
        {false, true, true, "fc../eb../da../...."},   {true, true, true, "da../eb../fc../...."},
    };
    const auto sheet = LetterSheet();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mirrorX << c.mirrorY << c.quarterTurn);
        Surface destination(6, 6);
        Fill(destination, 0);
        sheet->DrawFrame(1, 1, &destination, c.mirrorX, c.mirrorY, c.quarterTurn, false);
        EXPECT_EQ(Letters(destination, 1, 1, 4, 4), c.expected);
        // Drawing at (1, 1) leaves row 0 and column 0 free, so a pixel placed too far up or left
        // shows here.
        EXPECT_EQ(Letters(destination, 0, 0, 6, 1), "......");
        EXPECT_EQ(Letters(destination, 0, 0, 1, 6), "./././././.");
    }
}

TEST_F(SpriteTest, DrawFrameCentredUsesTheUnturnedSize) {
    const auto sheet = LetterSheet();
    Surface plain(20, 20);
    Fill(plain, 0);
    sheet->DrawFrame(10, 10, &plain, false, false, false, true);
    // The window starts at (8, 8), so its letter a is pixel (9, 9): 10 - 3 / 2 across and 10 - 2 /
    // 2 down.
    EXPECT_EQ(Letters(plain, 8, 8, 5, 5), "...../.abc./.def./...../.....");
    Surface turned(20, 20);
    Fill(turned, 0);
    sheet->DrawFrame(10, 10, &turned, false, false, true, true);
    EXPECT_EQ(Letters(turned, 8, 8, 5, 5), "...../.cf../.be../.ad../.....");
}

TEST_F(SpriteTest, DrawFrameClipsAndSkipsTheColourKey) {
    const char* rows[] = {"abc", "dkf"};
    const auto sheet = OneFrameSheet(3, 2, [&](int j, int i) {
        return rows[i][j] == 'k' ? kKey : Letter(rows[i][j]);
    });
    Surface destination(3, 3);
    Fill(destination, 0);
    sheet->DrawFrame(-1, -1, &destination, false, false, false, false);
    // From (-1, -1) only k and f fall inside; k would land on (0, 0) but is the key, and f lands
    // on (1, 0).
    EXPECT_EQ(Letters(destination, 0, 0, 3, 3), ".f./.../...");
    sheet->DrawFrame(1, 1, &destination, false, false, false, false);
    // The f of the first draw stays. Now c is clipped at column 3, and k leaves (2, 2) alone.
    EXPECT_EQ(Letters(destination, 0, 0, 3, 3), ".f./.ab/.d.");
    sheet->DrawFrame(0, 0, nullptr, false, false, false, false);
}

}  // namespace
}  // namespace zubo
