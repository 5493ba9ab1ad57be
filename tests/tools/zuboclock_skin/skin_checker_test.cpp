/*
 * Runs the check command of zuboclock-skin on small skin folders and compares its exit status and
 * report with what is expected. SkinFolder paints the two bitmaps of a skin from a fill colour and
 * a list of single dots, so a case is little more than the dots that make it good or faulty. Check
 * then starts the program on that folder as a user with a scratch folder of its own. A folder must
 * be complete before Check is called, because the program reads it from disk. The last test does
 * the same with the skins in the build's device template.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/program_run.h"

#include "framework/gdi/bitmap24.h"
#include "platform/files/device_folder.h"

namespace zubo {
namespace {

namespace fs = std::filesystem;

struct Rgb {
    int red, green, blue;
};

// One pixel to paint and its colour. The order of the members matters, since dots are written as
// bare brace lists.
struct Dot {
    int x;
    int y;
    int red, green, blue;
};

// Pure green is what the checker takes for a marker: the centre on the background, a pivot on the
// sheet.
constexpr Dot Green(int x, int y) { return {x, y, 0, 255, 0}; }

// The pivot markers at the middle of each hand's bottom row but one.
const std::vector<Dot> kPivots{Green(3, 8), Green(10, 8), Green(17, 8)};

// A skin folder written for one case: a 240 x 320 background and three 5 x 9 hands.
class SkinFolder {
public:
    explicit SkinFolder(const fs::path& folder) : folder_(folder) { fs::create_directories(folder); }

    void Background(int width, int height, const std::vector<Dot>& dots) {
        Write("Main.bmp", width, height, {40, 40, 40}, dots);
    }
    // frames hands, each opened at row 0; pivot markers and other dots in sheet coordinates.
    void Sheet(int frames, std::vector<Dot> dots) {
        // Hand f fills columns left to left + 4 and rows 1 to 9, with left at 1, 8 and 15 for
        // three hands. A marker at (10, 8) therefore lies at (2, 7) within hand 1, which is how
        // the checker reports it.
        std::vector<Dot> all;
        for (int f = 0; f < frames; ++f) {
            const int left = 1 + f * 7;
            all.push_back({left - 1, 0, f == 0 ? 239 : 79, f == 0 ? 79 : 171, f == 0 ? 100 : 79});
            all.push_back({left + 5, 0, 79, 239, 239});
            all.push_back({left + 5, 10, 79, 239, 239});
            // A light stroke down the middle column; the other four columns keep the fill, the
            // colour key.
            for (int y = 1; y <= 9; ++y) all.push_back({left + 2, y, 250, 250, 250});
        }
        // The caller's dots go last because later dots paint over earlier ones: the pivot at (3,
        // 8) falls on the stroke of hand 0.
        all.insert(all.end(), dots.begin(), dots.end());
        Write("Sprites.bmp", 7 * frames + 1, 11, {159, 0, 159}, all);
    }
    void Text(const char* file, const char* text) { std::ofstream(folder_ / file) << text; }

private:
    void Write(const char* file, int width, int height, Rgb fill, const std::vector<Dot>& dots) {
        // The bitmap is saved under a bare file name, so the device folder must point at this skin
        // first.
        device::SetDeviceFolder(folder_.string());
        Bitmap24 bitmap(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) bitmap.SetPixelRGB(x, y, fill.red, fill.green, fill.blue);
        }
        for (const Dot& d : dots) bitmap.SetPixelRGB(d.x, d.y, d.red, d.green, d.blue);
        // A failed ASSERT leaves only this function, which must return void for it; the caller
        // goes on.
        ASSERT_TRUE(bitmap.SaveBmp(file));
    }
    fs::path folder_;
};

// The report of a skin (its warnings and summary) on standard output, each error on standard error.
test::ProgramRun Check(const fs::path& folder) {
    const test::ScratchFolder user;
    return test::RunProgram(ZUBO_BINARY_DIR "/zuboclock-skin", {"check", folder.string()}, user.Environment());
}

class SkinChecker : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = scratch_.Path();
        ASSERT_FALSE(root_.empty());
    }
    test::ScratchFolder scratch_;
    fs::path root_;
};

TEST_F(SkinChecker, SaysWhatIsWrongWithAFolder) {
    // The name is also the folder's name, so it turns up in the expected paths. Each line is a
    // fragment looked for anywhere in the report, and make can be a plain function pointer because
    // the lambdas capture nothing.
    struct Case {
        const char* name;
        void (*make)(SkinFolder&);
        int status;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"good", [](SkinFolder& s) { s.Background(240, 320, {Green(100, 150)}); s.Sheet(3, kPivots); }, 0,
         {"good skin: centre (100, 150), second hand pivot (2, 7), minute hand pivot (2, 7), hour "
          "hand pivot (2, 7)\n"}},
        {"missing sheet", [](SkinFolder& s) { s.Background(240, 320, {Green(100, 150)}); }, 1,
         {"/missing sheet/Sprites.bmp: missing or unreadable\n"}},
        {"not a BMP", [](SkinFolder& s) { s.Text("Main.bmp", "hello"); s.Sheet(3, kPivots); }, 1,
         {"/not a BMP/Main.bmp: not a BMP file the clock can read"}},
        {"wrong size", [](SkinFolder& s) { s.Background(200, 320, {}); s.Sheet(3, kPivots); }, 1,
         {"/wrong size/Main.bmp: the background is 200 x 320 pixels; it must be 240 x 320\n"}},
        {"two frames", [](SkinFolder& s) { s.Background(240, 320, {}); s.Sheet(2, kPivots); }, 1,
         {"/two frames/Sprites.bmp: animation 0 has 2 frame(s)"}},
        {"no markers", [](SkinFolder& s) { s.Background(240, 320, {}); s.Sheet(3, {Green(10, 8), Green(17, 8)}); }, 0,
         {"warning: Main.bmp: no centre marker", "uses (120, 160) when it is the first\n",
          "warning: Sprites.bmp: the second hand (frame 0, 5 x 9 pixels at (1, 1)) has no pivot marker",
          "about (2, 8), the middle of its bottom row", "good skin: centre (120, 160), second hand pivot (2, 8)",
          ", with warnings\n"}},
        {"two markers", [](SkinFolder& s) {
             s.Background(240, 320, {Green(5, 5), Green(239, 100)});
             // Hand 1 starts at (8, 1), so its two dots are (2, 1) and (3, 7) within the hand.
             s.Sheet(3, {Green(3, 8), Green(10, 2), Green(11, 8), Green(17, 8)});
         }, 0,
         {"warning: Main.bmp: 2 centre markers, the first at (5, 5); only the last, at (239, 100), counts\n",
          "warning: Sprites.bmp: the minute hand (frame 1 at (8, 1)) has 2 pivot markers, the first at "
          "(2, 1); only the last, at (3, 7), counts\n"}},
        {"no colour key", [](SkinFolder& s) {
             s.Background(240, 320, {Green(120, 160)});
             std::vector<Dot> dots = kPivots;
             // Covers all 45 pixels of hand 2, stroke and pivot included, so that no colour key is
             // left in it.
             for (int y = 1; y <= 9; ++y) {
                 for (int x = 15; x <= 19; ++x) dots.push_back({x, y, 9, 9, 9});
             }
             // Puts the pivot back on top, or the hand would lack its marker as well.
             dots.push_back(Green(17, 8));
             s.Sheet(3, dots);
         }, 0,
         {"warning: Sprites.bmp: the hour hand (frame 2 at (15, 1)) has no colour-key pixel (159 0 159), "
          "so its whole 5 x 9 rectangle covers the face\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinFolder folder(root_ / c.name);
        c.make(folder);
        const test::ProgramRun outcome = Check(root_ / c.name);
        EXPECT_EQ(outcome.status, c.status) << outcome.out << outcome.err;
        // An error is one line on standard error; a skin the clock can show is reported on standard output.
        const std::string& report = c.status == 1 ? outcome.err : outcome.out;
        // The stream that does not carry the report must stay empty; warnings alone leave the
        // status at 0 and go to standard output.
        EXPECT_EQ(c.status == 1 ? outcome.out : outcome.err, "");
        if (c.status == 1) {
            // Searching backwards from position 0 can match only at the start, so this tests for a
            // prefix.
            EXPECT_EQ(outcome.err.rfind("zuboclock-skin: " + (root_ / c.name).string() + "/", 0), 0u);
        }
        for (const std::string& line : c.lines) {
            EXPECT_NE(report.find(line), std::string::npos) << line << "\nin:\n" << report;
        }
    }
}

TEST_F(SkinChecker, WarnsOfAFolderThatIsALink) {
    SkinFolder folder(root_ / "real");
    folder.Background(240, 320, {Green(120, 160)});
    folder.Sheet(3, kPivots);
    fs::create_directory_symlink(root_ / "real", root_ / "linked");
    // The skin behind the link is good, so the link earns a remark and the status stays 0.
    const test::ProgramRun outcome = Check(root_ / "linked");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_NE(outcome.out.find("linked is a link: the clock lists only plain folders"), std::string::npos)
        << outcome.out;
}

TEST(ShippedSkins, PassTheCheckWithoutWarnings) {
    const fs::path skins = fs::path(ZUBO_BINARY_DIR) / "device-template" / "My Documents" / "ZuboClock" / "skins";
    for (const char* name : {"Classic", "Midnight", "Sunrise", "Zenith"}) {
        SCOPED_TRACE(name);
        const test::ProgramRun outcome = Check(skins / name);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.err, "");
        // A warning would leave the status at 0, so the report itself has to be searched.
        EXPECT_EQ(outcome.out.find("warning"), std::string::npos) << outcome.out;
        EXPECT_NE(outcome.out.find("good skin: centre (120, 160)"), std::string::npos) << outcome.out;
    }
}

}  // namespace
}  // namespace zubo
