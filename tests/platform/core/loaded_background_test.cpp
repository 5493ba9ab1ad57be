/*
 * Checks how the device layer remembers the skin background that loading a Surface brings in, and
 * how it judges whether a given screen is showing it. Each test writes BMP files into skins/One of
 * a device folder of its own, loads them through Surface by device path, and then asks
 * LastLoadedBackground or BackgroundOnScreen. The record belongs to the whole program, so the
 * fixture forgets it before and after each test. The screens to be judged are not painted but put
 * together here as RGB565 pixels.
 */
#include "platform/core/loaded_background.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "framework/graphics/surface.h"
#include "platform/core/device.h"
#include "platform/files/device_folder.h"
#include "tests/framework/gdi/bmp_test_files.h"
#include "tests/support/handless_skin.h"
#include "tests/support/temporary_folder.h"

namespace zubo {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = device::kScreenWidth;
constexpr int kHeight = device::kScreenHeight;

// Every pixel a colour of its own, so that a flipped row or a swapped channel shows.
test::Colour Pattern(int x, int y) {
    // Red depends on x alone, green on y alone and blue on both, so neighbours in either direction
    // differ in two channels. Pattern(1, 2) gives red 48, green 111 and blue 7 + 182 = 189, that
    // is 0x306FBD.
    return static_cast<test::Colour>((x * 37 + 11) & 0xFF) << 16 | ((y * 53 + 5) & 0xFF) << 8 | ((x * 7 + y * 91) & 0xFF);
}

// A device folder of the test's own, with the program's loaded background forgotten.
class LoadedBackgroundTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder_.Path().empty());
        // Read before the folder is replaced, since TearDown puts this value back.
        previous_ = device::DeviceFolder();
        device::SetDeviceFolder(folder_.Path().string());
        // The tests compare recorded pixels with ScreenPixel565, which holds only in this format.
        device::CurrentSettings().format = device::PixelFormat::Rgb565;
        device::ForgetLoadedBackground();
        fs::create_directories(folder_.Path() / "skins" / "One");
    }
    void TearDown() override {
        // The record would otherwise outlive the fixture and show up in the next test that asks
        // for it.
        device::ForgetLoadedBackground();
        device::SetDeviceFolder(previous_);
    }

    // A failed ASSERT_TRUE leaves only this helper, not the test that called it; the test then
    // goes on with whatever file is there.
    void WriteSkinFile(const std::string& name, const std::function<test::Colour(int, int)>& colours) {
        ASSERT_TRUE(picture::WriteBmp((folder_.Path() / "skins" / "One" / name).string(), test::ScreenOfColours(colours)));
    }
    // Writes a picture 20 pixels wide under a name that may otherwise count as a background. The
    // stream is a temporary, so it is flushed and closed at the end of the statement and the file
    // is whole when a test loads it.
    void WriteSmallSkinFile(const std::string& name) {
        const std::vector<std::uint8_t> bytes = test::MakeBmp({20, 30});
        std::ofstream(folder_.Path() / "skins" / "One" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    test::TemporaryFolder folder_;
    std::string previous_;
};

TEST_F(LoadedBackgroundTest, ABackgroundFileLoadedAsTheProgramDoesIsRecordedOnceWithItsExactPixels) {
    WriteSkinFile("Main.bmp", Pattern);
    ASSERT_EQ(device::LastLoadedBackground(), nullptr);
    // The file was written as Main.bmp; the other spelling and the backslashes show that a device
    // path finds it whatever its case.
    const Surface loaded("\\skins\\One\\MAIN.BMP");
    ASSERT_EQ(loaded.width, kWidth);
    const device::LoadedBackground* background = device::LastLoadedBackground();
    ASSERT_NE(background, nullptr);
    ASSERT_EQ(background->rgb.size(), static_cast<std::size_t>(kWidth * kHeight));
    ASSERT_EQ(background->pixels.size(), static_cast<std::size_t>(kWidth * kHeight));
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const std::size_t at = static_cast<std::size_t>(y * kWidth + x);
            // ASSERT stops at the first wrong pixel, where EXPECT would report each one. The
            // record holds both the full colour and its RGB565 form, and both must match.
            ASSERT_EQ(background->rgb[at], Pattern(x, y)) << x << "," << y;
            ASSERT_EQ(background->pixels[at], test::ScreenPixel565(Pattern(x, y))) << x << "," << y;
        }
    }
    // Copied, so that the later comparisons do not depend on what has become of the record behind
    // the pointer.
    const std::uint64_t serial = background->serial;
    // The other pictures a program loads are no background: a screen-sized sheet, a small Main.bmp.
    WriteSkinFile("Sprites.bmp", [](int, int) { return 0x102030u; });
    const Surface sheet("\\skins\\One\\Sprites.bmp");
    WriteSmallSkinFile("Main.bmp");
    const Surface small("\\skins\\One\\Main.bmp");
    ASSERT_EQ(small.width, 20);
    ASSERT_NE(device::LastLoadedBackground(), nullptr);
    EXPECT_EQ(device::LastLoadedBackground()->serial, serial);
    // Main.bmp on disk is the small picture by now, so this pixel shows that the record keeps its
    // own copy of the earlier one.
    EXPECT_EQ(device::LastLoadedBackground()->rgb.front(), Pattern(0, 0));
    // Each load is recorded anew.
    WriteSkinFile("Main.bmp", [](int, int) { return 0u; });
    const Surface black("\\skins\\One\\Main.bmp");
    ASSERT_NE(device::LastLoadedBackground(), nullptr);
    EXPECT_GT(device::LastLoadedBackground()->serial, serial);
    EXPECT_EQ(device::LastLoadedBackground()->rgb, std::vector<std::uint32_t>(kWidth * kHeight, 0u));
}

// The screen as the clock paints it: a ground with white hands or marks over it.
std::vector<std::uint16_t> Screen(std::uint16_t ground, const std::vector<std::pair<int, int>>& white = {}) {
    std::vector<std::uint16_t> screen(kWidth * kHeight, ground);
    // Coordinates are not checked: x must lie below kWidth and y below kHeight. A pixel listed
    // twice is just set to white twice.
    for (const auto& [x, y] : white) screen[static_cast<std::size_t>(y * kWidth + x)] = 0xFFFF;
    return screen;
}

// An upright bar of 7 by 120 pixels, x from 117 to 123 and y from 40 to 159, 840 in all.
std::vector<std::pair<int, int>> Hands() {
    std::vector<std::pair<int, int>> pixels;
    for (int y = 40; y < 160; ++y) {
        for (int x = 117; x < 124; ++x) pixels.emplace_back(x, y);
    }
    return pixels;
}

std::vector<std::pair<int, int>> DialAndHands() {
    std::vector<std::pair<int, int>> pixels = Hands();
    // A slanting line of 60 steps, two pixels each: step 0 covers x 20 and 21 at y 60, step 59
    // covers x 197 and 198 at y 119. A few of them fall on the hands.
    for (int k = 0; k < 60; ++k) {
        for (int x = 20 + 3 * k; x < 22 + 3 * k; ++x) pixels.emplace_back(x, 60 + k);
    }
    return pixels;
}

TEST_F(LoadedBackgroundTest, TheScreenShowsTheLoadedBackgroundWhileItAgreesAtLeastAsWellAsTheBuiltInFacesGround) {
    EXPECT_EQ(device::BackgroundOnScreen(Screen(0, DialAndHands()).data()), nullptr) << "nothing loaded yet";
    const std::uint16_t green = test::ScreenPixel565(0x28C878);
    // Reduced to RGB565 by dropping low bits, 8 becomes 1 in red and blue and 2 in green, so this
    // ground still differs from 0.
    const std::uint16_t nearlyBlack = test::ScreenPixel565(0x080808);
    const struct Case {
        test::Colour ground;
        std::vector<std::uint16_t> screen;
        bool showsBackground;
    } cases[] = {
        {0x28C878, Screen(green), true},
        {0x28C878, Screen(green, Hands()), true},
        {0x28C878, Screen(0, DialAndHands()), false},
        // A background all black ties with the built-in face's ground everywhere: the skin shows.
        {0x000000, Screen(0), true},
        {0x000000, Screen(0, Hands()), true},
        // Nearly black is not black: the built-in face's ground gives it away.
        {0x080808, Screen(0, DialAndHands()), false},
        {0x080808, Screen(nearlyBlack, Hands()), true},
    };
    for (const Case& each : cases) {
        // Each case overwrites the same file and loads it again, so the latest record is that of
        // the case being judged.
        WriteSkinFile("Main.bmp", [&](int, int) { return each.ground; });
        const Surface background("\\skins\\One\\Main.bmp");
        const device::LoadedBackground* shown = device::BackgroundOnScreen(each.screen.data());
        EXPECT_EQ(shown != nullptr, each.showsBackground) << std::hex << each.ground;
        if (shown) {
            EXPECT_EQ(shown, device::LastLoadedBackground());
        }
    }
}

}  // namespace
}  // namespace zubo
