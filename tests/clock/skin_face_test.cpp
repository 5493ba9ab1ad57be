/*
 * Writes small skins as bitmap files, lets the real program show them and compares its screenshots
 * with pictures computed here pixel by pixel. WriteSkin and the expected pictures share kHands, so
 * the files and the expectations agree on sizes, pivots and colours. Upright hands are placed by
 * simple arithmetic, while the hour hand at noon goes through the framework's own rotation. A skin
 * has to be written before the program runs, and before PaintHourHand loads its sheet.
 */
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "clock/built_in_face.h"
#include "framework/gdi/bitmap24.h"
#include "framework/graphics/pixel.h"
#include "framework/graphics/sprite_sheet.h"
#include "platform/files/device_folder.h"
#include "tests/clock/clock_run.h"

namespace zubo::clocktest {
namespace {

struct Rgb {
    int red, green, blue;
};

// This colour and those of the hands use only 0 and 255, which pass through the 5-6-5 screen and
// back unchanged, so shots can be compared exactly.
constexpr Rgb kBackdrop{0, 0, 255};
// The hands: second, minute and hour; each an opaque rectangle with its pivot marked.
struct Hand {
    int width;
    int height;
    int pivotX;
    int pivotY;
    Rgb colour;
};
// The order is both the frame order in the sheet and the drawing order, so the hour hand ends on
// top.
constexpr Hand kHands[] = {{5, 41, 2, 35, {255, 0, 0}}, {7, 31, 3, 25, {255, 255, 255}}, {9, 21, 4, 15, {0, 255, 255}}};

constexpr std::uint32_t Packed(Rgb c) { return c.red << 16 | c.green << 8 | c.blue; }

class SkinFace : public ClockRun {
protected:
    // Writes a skin folder whose background has its marker at (centreX, centreY) unless that is -1.
    void WriteSkin(const std::string& name, int centreX, int centreY, int backgroundWidth = 240,
                   int frames = 3) {
        fs::create_directories(Skins() / name);
        // Lets this process save and load by the same device paths that the program uses.
        device::SetDeviceFolder(Device().string());
        g_displayProps.ffFormat = kfDirect | kfDirect565;
        const std::string folder = "My Documents\\ZuboClock\\skins\\" + name;
        Bitmap24 background(backgroundWidth, 320);
        for (int y = 0; y < 320; ++y) {
            for (int x = 0; x < backgroundWidth; ++x) Put(background, x, y, kBackdrop);
        }
        // The expected pictures hold no green, so the program has to replace this marker, and the
        // pivots in the sheet, before drawing.
        if (centreX >= 0) Put(background, centreX, centreY, {0, 255, 0});
        ASSERT_TRUE(background.SaveBmp((folder + "\\Main.bmp").c_str()));
        // Each hand has a border of one pixel on every side: 5 + 7 + 9 columns plus 3 * 2, and the
        // tallest hand's 41 rows plus 2.
        Bitmap24 sheet(5 + 7 + 9 + 6, 43);
        for (int y = 0; y < 43; ++y) {
            // The same colour is the transparent key in PaintHourHand.
            for (int x = 0; x < sheet.Width(); ++x) Put(sheet, x, y, {159, 0, 159});
        }
        // The hands start at columns 1, 8 and 17; the last one's right border is column 26, the
        // sheet's last.
        int left = 1;
        // With fewer frames the sheet keeps its size, and the place of the missing hand stays
        // plain key colour.
        for (int f = 0; f < frames; ++f) {
            const Hand& hand = kHands[f];
            for (int y = 0; y < hand.height; ++y) {
                for (int x = 0; x < hand.width; ++x) Put(sheet, left + x, 1 + y, hand.colour);
            }
            Put(sheet, left + hand.pivotX, 1 + hand.pivotY, {0, 255, 0});
            // The corner marks lie in the border, just outside the hand. The first frame's upper
            // left mark has a colour of its own.
            Put(sheet, left - 1, 0, f == 0 ? Rgb{239, 79, 100} : Rgb{79, 171, 79});
            Put(sheet, left + hand.width, 0, {79, 239, 239});
            Put(sheet, left + hand.width, hand.height + 1, {79, 239, 239});
            left += hand.width + 2;
        }
        ASSERT_TRUE(sheet.SaveBmp((folder + "\\Sprites.bmp").c_str()));
    }

    static void Put(Bitmap24& bitmap, int x, int y, Rgb c) { bitmap.SetPixelRGB(x, y, c.red, c.green, c.blue); }
};

using Place = std::function<void(int j, int i, int* x, int* y)>;

// The backdrop with the first hands painted in drawing order, pixel (j, i) of hand f landing where
// place[f] says.
std::vector<std::uint32_t> Expected(const Place (&place)[3], int hands = 3) {
    std::vector<std::uint32_t> picture(240 * 320, Packed(kBackdrop));
    for (int f = 0; f < hands; ++f) {
        for (int i = 0; i < kHands[f].height; ++i) {
            for (int j = 0; j < kHands[f].width; ++j) {
                int x = 0;
                int y = 0;
                place[f](j, i, &x, &y);
                picture[y * 240 + x] = Packed(kHands[f].colour);
            }
        }
    }
    return picture;
}

// The pivot pixel lands on the centre: with centre (100, 150) the second hand, pivot (2, 35), has
// its upper left pixel at (98, 115). The arguments are captured by value because the result
// outlives the call.
Place Upright(int f, int centreX, int centreY) {
    return [=](int j, int i, int* x, int* y) {
        *x = centreX - kHands[f].pivotX + j;
        *y = centreY - kHands[f].pivotY + i;
    };
}

// Paints over picture the hour hand as the framework turns it by degrees about (x, y); the number
// of pixels where that differs from the upright hand.
int PaintHourHand(std::vector<std::uint32_t>& picture, int x, int y, float degrees) {
    g_displayProps.ffFormat = kfDirect | kfDirect565;
    g_colorKey = MakePixel(159, 0, 159);
    SpriteSheet sheet("My Documents\\ZuboClock\\skins\\Test\\Sprites.bmp");
    sheet.SetFrame(0, 2);
    Surface turned(240, 320);
    // Starts from 0 so that any other value means a drawn pixel. The pivot is still green in this
    // sheet, but it counts as drawn and is painted in the hand's colour like the rest.
    std::fill(turned.pixels, turned.pixels + 240 * 320, std::uint16_t{0});
    sheet.DrawRotatedAbout(x, y, kHands[2].pivotX, kHands[2].pivotY, &turned, degrees, 1.0f);
    const std::vector<std::uint32_t> before = picture;
    const Place upright = Upright(2, x, y);
    std::vector<bool> inUpright(240 * 320, false);
    for (int i = 0; i < kHands[2].height; ++i) {
        for (int j = 0; j < kHands[2].width; ++j) {
            int ux = 0;
            int uy = 0;
            upright(j, i, &ux, &uy);
            inUpright[uy * 240 + ux] = true;
        }
    }
    int moved = 0;
    for (int k = 0; k < 240 * 320; ++k) {
        if (turned.pixels[k] != 0) picture[k] = Packed(kHands[2].colour);
        // Counts pixels covered by exactly one of the two shapes.
        moved += (turned.pixels[k] != 0) != inUpright[k];
    }
    return moved;
}

int Differences(const std::vector<std::uint32_t>& shot, const std::vector<std::uint32_t>& expected) {
    // A shot of the wrong size, such as an empty one, gives -1 and so cannot pass for a match.
    if (shot.size() != expected.size()) return -1;
    int count = 0;
    for (std::size_t k = 0; k < shot.size(); ++k) {
        // Every difference is counted, but only the first 12 are printed.
        if (shot[k] != expected[k] && ++count <= 12) {
            ADD_FAILURE() << "(" << k % 240 << ", " << k / 240 << ") is " << std::hex << shot[k] << ", not " << expected[k];
        }
    }
    return count;
}

TEST_F(SkinFace, UpStepsOntoTheSkinWhoseHandsTurnAboutTheirPivots) {
    WriteSkin("Test", 100, 150);
    WriteDevice("My Documents/ZuboClock/skins/ZuboClockData", "0");
    // A set time is drawn within a frame or two, well inside its second.
    const std::string script = "wait 10\npress up\ntime 12:00:00\nwait 300\nshot " + Shot("noon").string() +
                               "\ntime 03:00:00\nwait 300\nshot " + Shot("three").string() + "\nclose\n";
    ASSERT_EQ(Run(script, {"--time", "11:59:50"}), 0);
    EXPECT_EQ(SkinChoice(), "1");

    // At noon the hour angle is 360, drawn as it comes: not quite the upright hand of 0.
    const Place upright[] = {Upright(0, 100, 150), Upright(1, 100, 150), Upright(2, 100, 150)};
    // Leaves out the hour hand, which PaintHourHand adds from the framework's rotation.
    std::vector<std::uint32_t> noon = Expected(upright, 2);
    // A result of 0 would mean that the full turn equals the upright hand, and the noon shot could
    // not tell the two apart.
    EXPECT_GT(PaintHourHand(noon, 100, 150, -360.0f), 0);
    EXPECT_EQ(Differences(ReadShot(Shot("noon")), noon), 0);

    // At 03:00:00 the hour hand is turned a quarter turn clockwise, its top edge to the right.
    const Place three[] = {Upright(0, 100, 150), Upright(1, 100, 150), [](int j, int i, int* x, int* y) {
                               *x = 100 - (i - kHands[2].pivotY);
                               *y = 150 + (j - kHands[2].pivotX);
                           }};
    // Row 0 of the hour hand lands at x = 100 + 15 = 115, and column 0 at y = 150 - 4 = 146.
    EXPECT_EQ(Differences(ReadShot(Shot("three")), Expected(three)), 0);
}

TEST_F(SkinFace, SkinWithoutMarkerKeepsTheCentreOfTheSkinBefore) {
    WriteSkin("A", 100, 150);
    WriteSkin("B", -1, -1);
    WriteDevice("My Documents/ZuboClock/skins/ZuboClockData", "0");
    // The first press shows A, which sets the centre, and the second moves on to B. Midnight makes
    // all angles 0, so upright hands are exact.
    const std::string script = "wait 10\npress up\ntime 12:00:00\nwait 300\npress up\ntime 00:00:00\n"
                               "wait 300\nshot " + Shot("b").string() + "\nclose\n";
    ASSERT_EQ(Run(script, {"--time", "11:59:50"}), 0);
    const Place kept[] = {Upright(0, 100, 150), Upright(1, 100, 150), Upright(2, 100, 150)};
    EXPECT_EQ(Differences(ReadShot(Shot("b")), Expected(kept)), 0);
}

TEST_F(SkinFace, FirstSkinWithoutMarkerUsesTheMiddleOfTheScreen) {
    WriteSkin("B", -1, -1);
    // Starts directly on B, so no earlier skin can have supplied a centre; (120, 160) is half of
    // 240 x 320.
    WriteDevice("My Documents/ZuboClock/skins/ZuboClockData", "1");
    ASSERT_EQ(Run("wait redraw\nshot " + Shot("b").string() + "\nclose\n", {"--time", "00:00:00"}), 0);
    const Place centred[] = {Upright(0, 120, 160), Upright(1, 120, 160), Upright(2, 120, 160)};
    EXPECT_EQ(Differences(ReadShot(Shot("b")), Expected(centred)), 0);
}

TEST_F(SkinFace, SkinThatCannotBeDrawnShowsTheBuiltInFace) {
    g_displayProps.ffFormat = kfDirect | kfDirect565;
    Surface face(240, 320);
    // Angles of 0 match the 00:00:00 at which each case runs.
    DrawBuiltInFace(face, 0, 0, 0);
    std::vector<std::uint32_t> builtIn;
    for (int k = 0; k < 240 * 320; ++k) {
        const std::uint16_t p = face.pixels[k];
        const int r = p >> 11, g = p >> 5 & 63, b = p & 31;
        builtIn.push_back((r << 3 | r >> 2) << 16 | (g << 2 | g >> 4) << 8 | (b << 3 | b >> 2));
    }
    struct Case {
        const char* name;
        std::string folder;
        int backgroundWidth;
        int frames;
    };
    // "My Documents\ZuboClock\skins\" and the name leave no room for "\Sprites.bmp" in 256 bytes.
    const Case cases[] = {{"a background 200 pixels wide", "Narrow", 200, 3},
                          {"two hands only", "Two", 240, 2},
                          {"a folder path too long for the skin's buffer", std::string(220, 'a'), 240, 3}};
    // For the long name the sheet's path has 29 + 220 + 12 = 261 characters. The name itself is
    // still short enough for a folder on disk.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Skins());
        WriteSkin(c.folder, 100, 150, c.backgroundWidth, c.frames);
        WriteDevice("My Documents/ZuboClock/skins/ZuboClockData", "1");
        ASSERT_EQ(Run("wait redraw\nshot " + Shot("refused").string() + "\nclose\n", {"--time", "00:00:00"}), 0);
        // A refused skin stays chosen; only the picture falls back.
        EXPECT_EQ(SkinChoice(), "1");
        EXPECT_EQ(Differences(ReadShot(Shot("refused")), builtIn), 0);
    }
}

}  // namespace
}  // namespace zubo::clocktest
