#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/gdi/bitmap24.h"
#include "framework/graphics/pixel.h"
#include "framework/graphics/sprite_sheet.h"
#include "platform/files/device_folder.h"
#include "tests/support/program_run.h"
#include "tests/tools/zuboclock_skin/theme_test_files.h"

namespace zubo {
namespace {

namespace fs = std::filesystem;
using theme_tests::Quoted;
using theme_tests::ReadBmp;

struct Colour {
    int red, green, blue;
    bool operator==(const Colour&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Colour& c) {
    return out << "(" << c.red << ", " << c.green << ", " << c.blue << ")";
}

struct Outcome {
    int status;
    std::string output;
};

// Runs the skin tool with the arguments as sh would split them, as a user of its own; what it writes
// to standard output and error comes in the one text.
Outcome RunTool(const std::string& arguments, const fs::path& scratch) {
    const test::ScratchFolder user;
    const fs::path out = scratch / "tool-output.txt";
    const pid_t tool = test::StartProgram(ZUBO_BINARY_DIR "/zuboclock-skin", test::ShellWords(arguments),
                                          test::WithSanitizerSettings(user.Environment()), {{}, out, out, {}});
    Outcome outcome{tool > 0 ? test::WaitForExit(tool, std::chrono::seconds(60)) : -1, test::ReadText(out)};
    fs::remove(out);
    return outcome;
}

void WriteSvg(const fs::path& file, int size, const std::string& body) {
    std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << size << "\" height=\"" << size
                        << "\">" << body << "</svg>\n";
}

Colour At(Bitmap24& bitmap, int x, int y) {
    Colour c{-1, -1, -1};
    bitmap.GetPixelRGB(x, y, &c.red, &c.green, &c.blue);
    return c;
}

class ThemeImport : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(scratch_.Path().empty());
        root_ = scratch_.Path();
        g_displayProps.ffFormat = kfDirect | kfDirect565;
        g_colorKey = MakePixel(159, 0, 159);
    }

    // A theme on a 240 x 240 canvas, so one canvas unit is one skin pixel: a plain face with
    // patches of reserved colours, and three hands as rectangles along +x from the pivot.
    fs::path SmallTheme() {
        const fs::path theme = root_ / "small";
        fs::create_directories(theme);
        WriteSvg(theme / "clock-face.svg", 240,
                 "<rect width=\"240\" height=\"240\" fill=\"#204060\"/>"
                 "<rect x=\"10\" y=\"10\" width=\"10\" height=\"10\" fill=\"#9f009f\"/>"   // the colour key
                 "<rect x=\"30\" y=\"10\" width=\"10\" height=\"10\" fill=\"#00ff00\"/>"   // marker green
                 "<rect x=\"50\" y=\"10\" width=\"10\" height=\"10\" fill=\"#08ff05\"/>"   // loads as green
                 "<rect x=\"70\" y=\"10\" width=\"10\" height=\"10\" fill=\"#9d04a4\"/>"   // loads as the key
                 "<rect x=\"90\" y=\"10\" width=\"10\" height=\"10\" fill=\"#4fefef\"/>"   // end marker
                 "<rect x=\"110\" y=\"10\" width=\"10\" height=\"10\" fill=\"#ef4f64\"/>"  // animation marker
                 "<rect x=\"130\" y=\"10\" width=\"10\" height=\"10\" fill=\"#4fab4f\"/>"); // frame marker
        // The second hand's last column is three quarters covered and its first one quarter.
        WriteSvg(theme / "clock-second-hand.svg", 240,
                 "<rect x=\"-10\" y=\"-1.25\" width=\"100\" height=\"3\" fill=\"#ff0000\"/>");
        WriteSvg(theme / "clock-minute-hand.svg", 240,
                 "<rect x=\"-5\" y=\"-1\" width=\"75\" height=\"3\" fill=\"#ffffff\"/>");
        // The hour hand is drawn in the colour key itself, with a square hub.
        WriteSvg(theme / "clock-hour-hand.svg", 240,
                 "<rect x=\"-4\" y=\"-1\" width=\"54\" height=\"2\" fill=\"#9f009f\"/>"
                 "<rect x=\"-4\" y=\"-4\" width=\"8\" height=\"8\" fill=\"#9f009f\"/>");
        return theme;
    }

    theme_tests::ScratchFolder scratch_;
    fs::path root_;
};

TEST_F(ThemeImport, ASmallThemeBecomesAnExactSkin) {
    const fs::path skin = root_ / "skin";
    const Outcome imported = RunTool("import " + Quoted(SmallTheme()) + " " + Quoted(skin), root_);
    ASSERT_EQ(imported.status, 0) << imported.output;
    const Outcome checked = RunTool("check " + Quoted(skin), root_);
    EXPECT_EQ(checked.status, 0);
    EXPECT_EQ(checked.output, skin.string() +
                                  ": good skin: centre (120, 160), second hand pivot (2, 90), minute hand "
                                  "pivot (2, 70), hour hand pivot (4, 50)\n");

    const std::unique_ptr<Bitmap24> background = ReadBmp(skin / "Main.bmp");
    ASSERT_NE(background, nullptr);
    const Colour face{32, 64, 96};
    const struct {
        int x, y;
        Colour colour;
    } backgroundPixels[] = {
        {0, 0, {0, 0, 0}},          {239, 39, {0, 0, 0}},     {0, 40, face},           {239, 279, face},
        {0, 280, {0, 0, 0}},        {120, 160, {0, 255, 0}},  {119, 160, face},        {121, 160, face},
        // Reserved colours move to the next level of blue.
        {15, 55, {159, 0, 165}},    {35, 55, {0, 255, 9}},    {55, 55, {8, 255, 9}},   {75, 55, {157, 4, 165}},
        {95, 55, {79, 239, 247}},   {115, 55, {239, 79, 107}}, {135, 55, {79, 171, 83}},
    };
    for (const auto& p : backgroundPixels) EXPECT_EQ(At(*background, p.x, p.y), p.colour) << p.x << ", " << p.y;

    device::SetDeviceFolder(skin.string());
    SpriteSheet sheet("Sprites.bmp");
    const struct {
        int width, height, pivotX, pivotY;
        Colour left, pivotNeighbour;
    } frames[] = {
        // Both fully covered hands get a column of the colour key on each side.
        {5, 100, 2, 90, {159, 0, 159}, {200, 16, 24}},
        {5, 75, 2, 70, {159, 0, 159}, {255, 255, 255}},
        {8, 54, 4, 50, {159, 0, 165}, {159, 0, 165}},
    };
    const std::unique_ptr<Bitmap24> sheetBits = ReadBmp(skin / "Sprites.bmp");
    for (int f = 0; f < 3; ++f) {
        SCOPED_TRACE(f);
        ASSERT_TRUE(sheet.SetFrame(0, f));
        EXPECT_EQ(sheet.FrameWidth(), frames[f].width);
        EXPECT_EQ(sheet.FrameHeight(), frames[f].height);
        std::int32_t left = 0, top = 0;
        sheet.FrameOrigin(&left, &top);
        EXPECT_EQ(At(*sheetBits, left + frames[f].pivotX, top + frames[f].pivotY), (Colour{0, 255, 0}));
        EXPECT_EQ(At(*sheetBits, left, top + frames[f].height - 1), frames[f].left);
        EXPECT_EQ(At(*sheetBits, left + frames[f].pivotX + 1, top + frames[f].pivotY), frames[f].pivotNeighbour);
    }
    // The three-quarters column (cairo covers it with alpha 192), red blended over the face under
    // the hand's middle; the quarter column is left out.
    ASSERT_TRUE(sheet.SetFrame(0, 0));
    std::int32_t left = 0, top = 0;
    sheet.FrameOrigin(&left, &top);
    EXPECT_EQ(At(*sheetBits, left + 3, top + 10), (Colour{200, 16, 24}));
    EXPECT_EQ(At(*sheetBits, left + 4, top + 10), (Colour{159, 0, 159}));
}

// The frames of a skin's hands as the clock cuts them from the sheet: the colours of every pixel.
std::vector<std::vector<Colour>> HandFrames(const fs::path& skin) {
    device::SetDeviceFolder(skin.string());
    SpriteSheet sheet("Sprites.bmp");
    const std::unique_ptr<Bitmap24> bits = ReadBmp(skin / "Sprites.bmp");
    std::vector<std::vector<Colour>> frames;
    for (int f = 0; f < 3 && bits && sheet.SetFrame(0, f); ++f) {
        std::int32_t left = 0, top = 0;
        sheet.FrameOrigin(&left, &top);
        std::vector<Colour> pixels = {{sheet.FrameWidth(), sheet.FrameHeight(), 0}};
        for (int y = 0; y < sheet.FrameHeight(); ++y) {
            for (int x = 0; x < sheet.FrameWidth(); ++x) pixels.push_back(At(*bits, left + x, top + y));
        }
        frames.push_back(pixels);
    }
    return frames;
}

// librsvg draws filters and masks only without a turn, so each hand is drawn lying along +x and
// its pixels turned a quarter turn; and it cuts them to the document's viewport, so the hand is
// drawn in one as large as the square it is drawn on. A filter or a mask that changes nothing
// gives the frame of the hand without it, on both sides of the axis.
TEST_F(ThemeImport, AHandWithAFilterOrAMaskImportsAsTheSameHandWithout) {
    const fs::path plain = SmallTheme();
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"240\" height=\"240\">";
    WriteSvg(plain / "clock-second-hand.svg", 240, "<rect x=\"0\" y=\"-1\" width=\"60\" height=\"3\" fill=\"#ff0000\"/>");
    const fs::path filtered = root_ / "filtered";
    fs::copy(plain, filtered);
    WriteSvg(filtered / "clock-second-hand.svg", 240,
             "<filter id=\"f\"><feOffset dx=\"0\" dy=\"0\"/></filter>"
             "<rect x=\"0\" y=\"-1\" width=\"60\" height=\"3\" fill=\"#ff0000\" filter=\"url(#f)\"/>");
    const fs::path masked = root_ / "masked";
    fs::copy(plain, masked);
    WriteSvg(masked / "clock-second-hand.svg", 240,
             "<mask id=\"m\"><rect x=\"-100\" y=\"-100\" width=\"200\" height=\"200\" fill=\"#ffffff\"/></mask>"
             "<g mask=\"url(#m)\"><rect x=\"0\" y=\"-1\" width=\"60\" height=\"3\" fill=\"#ff0000\"/></g>");
    std::vector<std::vector<std::vector<Colour>>> imported;
    for (const fs::path& theme : {plain, filtered, masked}) {
        SCOPED_TRACE(theme.filename().string());
        const fs::path skin = root_ / ("skin-" + theme.filename().string());
        const Outcome outcome = RunTool("import " + Quoted(theme) + " " + Quoted(skin), root_);
        ASSERT_EQ(outcome.status, 0) << outcome.output;
        imported.push_back(HandFrames(skin));
        ASSERT_EQ(imported.back().size(), 3u);
    }
    // One column left of the pivot and two right of it, 60 rows above it, and the pivot's own row.
    EXPECT_EQ(imported[0][0][0], (Colour{3, 61, 0}));
    EXPECT_EQ(imported[0][0][1], (Colour{255, 0, 0}));
    EXPECT_EQ(imported[1], imported[0]);
    EXPECT_EQ(imported[2], imported[0]);
}

TEST_F(ThemeImport, ABrokenThemeWritesNothing) {
    const fs::path theme = SmallTheme();
    const struct Case {
        const char* name;
        void (*breakIt)(const fs::path& theme);
        const char* file;
        const char* message;
    } cases[] = {
        {"missing layer", [](const fs::path& t) { fs::remove(t / "clock-minute-hand.svg"); }, "clock-minute-hand.svg",
         ": missing; a theme needs clock-face.svg and the three clock-*-hand.svg files\n"},
        {"unreadable", [](const fs::path& t) { std::ofstream(t / "clock-face.svg") << "<svg width=\"1\""; },
         "clock-face.svg", ": librsvg cannot read it: "},
        {"no size", [](const fs::path& t) { std::ofstream(t / "clock-hour-hand.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\"/>"; },
         "clock-hour-hand.svg", ": the SVG has no width and height of its own\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path broken = root_ / c.name / "theme";
        fs::create_directories(broken.parent_path());
        fs::copy(theme, broken);
        c.breakIt(broken);
        const fs::path fresh = root_ / c.name / "fresh";
        const fs::path kept = root_ / c.name / "kept";
        fs::create_directories(kept);
        std::ofstream(kept / "Main.bmp") << "old";
        for (const fs::path& out : {fresh, kept}) {
            const Outcome outcome = RunTool("import " + Quoted(broken) + " " + Quoted(out), root_);
            EXPECT_EQ(outcome.status, 1);
            const std::string start = "zuboclock-skin: " + (broken / c.file).string() + c.message;
            EXPECT_EQ(outcome.output.substr(0, start.size()), start) << outcome.output;
            EXPECT_EQ(std::count(outcome.output.begin(), outcome.output.end(), '\n'), 1) << outcome.output;
        }
        EXPECT_FALSE(fs::exists(fresh));
        EXPECT_EQ(std::distance(fs::directory_iterator(kept), fs::directory_iterator()), 1);
        EXPECT_EQ(test::ReadText(kept / "Main.bmp"), "old");
        EXPECT_EQ(std::distance(fs::directory_iterator(root_ / c.name), fs::directory_iterator()), 2);
    }
}

// A theme for a 24-hour dial would show 10:10 with the hour hand at 20; such a theme is known by its
// folder's name and refused, also when the name is written with a trailing slash.
TEST_F(ThemeImport, ATwentyFourHourThemeIsRefusedWithoutWriting) {
    const fs::path theme = root_ / "dial-24";
    fs::copy(SmallTheme(), theme);
    const fs::path out = root_ / "skin";
    for (const std::string& given : {theme.string(), theme.string() + "/"}) {
        SCOPED_TRACE(given);
        const Outcome outcome = RunTool("import '" + given + "' " + Quoted(out), root_);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.output, "zuboclock-skin: " + given + ": a theme whose folder name ends in -24 has a 24-hour "
                                  "dial, and a skin's hour hand turns once in 12 hours\n");
        EXPECT_FALSE(fs::exists(out));
    }
    // Only the end of the name counts.
    fs::rename(theme, root_ / "dial-24-hours");
    EXPECT_EQ(RunTool("import " + Quoted(root_ / "dial-24-hours") + " " + Quoted(out), root_).status, 0);
}

}  // namespace
}  // namespace zubo
