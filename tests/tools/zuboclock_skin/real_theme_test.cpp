#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "framework/gdi/bitmap24.h"
#include "framework/graphics/pixel.h"
#include "platform/files/device_folder.h"
#include "tests/support/program_run.h"
#include "tests/tools/zuboclock_skin/theme_test_files.h"

namespace zubo {
namespace {

namespace fs = std::filesystem;
using theme_tests::Quoted;
using theme_tests::ReadBmp;

int Shell(const std::string& command) { return WEXITSTATUS(std::system(command.c_str())); }

// The colour a skin's 24-bit pixel shows on the 5-6-5 screen, widened again as screenshots widen it.
int ShownColour(Bitmap24& bitmap, int x, int y) {
    int red = 0, green = 0, blue = 0;
    bitmap.GetPixelRGB(x, y, &red, &green, &blue);
    const std::uint16_t pixel = MakePixel(red, green, blue);
    const int r = pixel >> 11, g = pixel >> 5 & 63, b = pixel & 31;
    return (r << 3 | r >> 2) << 16 | (g << 2 | g >> 4) << 8 | (b << 3 | b >> 2);
}

int Colour(Bitmap24& bitmap, int x, int y) {
    int red = 0, green = 0, blue = 0;
    bitmap.GetPixelRGB(x, y, &red, &green, &blue);
    return red << 16 | green << 8 | blue;
}

// The default theme of Debian's cairo-dock clock: a theme written by others, fetched for the test
// and never kept in the tree.
class RealTheme : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(scratch_.Path().empty());
        root_ = scratch_.Path();
        g_displayProps.ffFormat = kfDirect | kfDirect565;
        if (Shell("cd " + Quoted(root_) + " && " + test::ShellAssignments(scratch_.Environment()) + "apt-get download cairo-dock-clock-plug-in > /dev/null 2>&1 && "
                  "dpkg -x cairo-dock-clock-plug-in_*.deb package") != 0) {
            GTEST_SKIP() << "cannot download Debian's cairo-dock-clock-plug-in (offline?): the real theme is not tried";
        }
        theme_ = root_ / "package/usr/share/cairo-dock/plug-ins/clock/themes/default";
        ASSERT_TRUE(fs::exists(theme_ / "clock-face.svg"));
    }

    // Runs the skin tool or the clock as the test's user.
    test::ProgramRun Run(const std::string& program, const std::vector<std::string>& arguments) const {
        return test::RunProgram(program, arguments, scratch_.Environment());
    }

    test::ScratchFolder scratch_;
    fs::path root_;
    fs::path theme_;
};

TEST_F(RealTheme, ImportedCheckedAndShownAtTenPastTen) {
    const fs::path device = root_ / "device";
    const fs::path skins = device / "My Documents" / "ZuboClock" / "skins";
    const fs::path skin = skins / "Default";
    const std::string tool = std::string(ZUBO_BINARY_DIR) + "/zuboclock-skin";
    // The import makes the skin's own folder only, as it would in a device the clock set up.
    fs::create_directories(skins);
    const test::ProgramRun imported = Run(tool, {"import", theme_.string(), skin.string()});
    ASSERT_EQ(imported.status, 0) << imported.err;
    const test::ProgramRun check = Run(tool, {"check", skin.string()});
    ASSERT_EQ(check.status, 0) << check.err;
    const std::string checked = check.out;
    EXPECT_EQ(checked.find("warning"), std::string::npos) << checked;
    int pivots[3][2];
    ASSERT_EQ(std::sscanf(checked.substr(checked.find("centre (120, 160), ")).c_str(),
                          "centre (120, 160), second hand pivot (%d, %d), minute hand pivot (%d, %d), hour "
                          "hand pivot (%d, %d)",
                          &pivots[0][0], &pivots[0][1], &pivots[1][0], &pivots[1][1], &pivots[2][0], &pivots[2][1]),
              6)
        << checked;
    // The same theme without its marks tells where the marks are.
    const fs::path unmarked = root_ / "unmarked";
    fs::copy(theme_, unmarked);
    fs::remove(unmarked / "clock-marks.svg");
    const test::ProgramRun importedUnmarked = Run(tool, {"import", unmarked.string(), (root_ / "unmarked-skin").string()});
    ASSERT_EQ(importedUnmarked.status, 0) << importedUnmarked.err;

    std::ofstream(skins / "ZuboClockData") << "1";
    const fs::path shot = root_ / "shot.bmp";
    const test::ProgramRun shown =
        Run(ZUBO_BINARY_DIR "/zuboclock", {"--headless", "--device", device.string(), "--time", "10:10:30", "--screenshot", shot.string()});
    ASSERT_EQ(shown.status, 0) << shown.err;
    const std::unique_ptr<Bitmap24> screen = ReadBmp(shot);
    const std::unique_ptr<Bitmap24> background = ReadBmp(skin / "Main.bmp");
    const std::unique_ptr<Bitmap24> withoutMarks = ReadBmp(root_ / "unmarked-skin" / "Main.bmp");
    ASSERT_TRUE(screen && background && withoutMarks);
    const auto handAt = [&](int x, int y) { return Colour(*screen, x, y) != ShownColour(*background, x, y); };
    // A thin hand turned by nearest pixels may miss a rounded point of its ray by one pixel.
    const auto handNear = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (handAt(x + dx, y + dy)) return true;
            }
        }
        return false;
    };
    const auto along = [](double degrees, double distance, int* x, int* y) {
        const double radians = degrees * std::numbers::pi / 180;
        *x = 120 + static_cast<int>(std::lround(distance * std::sin(radians)));
        *y = 160 - static_cast<int>(std::lround(distance * std::cos(radians)));
    };

    // A hand covers the centre, and each hand's far end lies where the time says: the farthest hand
    // pixel along its direction is as far from the centre as the hand reaches above its pivot.
    EXPECT_TRUE(handAt(120, 160));
    const double angles[3] = {180, 63, 305.25};  // 30 s; 10.5 min; 10 h 10.5 min
    for (int hand = 0; hand < 3; ++hand) {
        SCOPED_TRACE(hand);
        const int reach = pivots[hand][1];
        int farthest = -1;
        for (int distance = 0; distance <= reach + 10; ++distance) {
            int x = 0, y = 0;
            along(angles[hand], distance, &x, &y);
            if (handNear(x, y)) farthest = distance;
        }
        EXPECT_NEAR(farthest, reach, 2);
        int x = 0, y = 0;
        along(angles[hand] + 180, reach * 0.9, &x, &y);
        EXPECT_FALSE(handNear(x, y)) << "the hand also reaches the other way";
    }

    // The twelve hour marks show: on each hour's ray, near the rim, a pixel the marks changed.
    for (int hour = 0; hour < 12; ++hour) {
        bool shown = false;
        for (int distance = 60; distance < 118 && !shown; ++distance) {
            int x = 0, y = 0;
            along(hour * 30, distance, &x, &y);
            shown = Colour(*background, x, y) != Colour(*withoutMarks, x, y) && !handAt(x, y);
        }
        EXPECT_TRUE(shown) << "no mark at " << hour << " o'clock";
    }
}

}  // namespace
}  // namespace zubo
