/*
 * Drives the small helpers for frame rate, sound, message boxes, screen, keys, wallpaper and
 * display information, and checks them through the state of the simulated device. Time is virtual,
 * so sounds end and windows close when a test passes time, without real waiting. Files are planted
 * and read on the host side of the device folder. The frame rate tests run in child processes
 * because their counts outlast a test.
 */
#include "framework/support/platform_helpers.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/api/keys.h"
#include "platform/core/device.h"
#include "platform/sound/sound_statistics.h"
#include "platform/system/message_box.h"
#include "platform/system/wallpaper.h"
#include "tests/framework/support/data_file_fixture.h"
#include "tests/platform/sound/wav_bytes.h"

namespace zubo {
namespace {

// Adds virtual time to the data-file fixture and puts the pixel format back afterwards.
class PlatformHelpersTest : public DataFileTest {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        device::UseVirtualTime(true);
    }
    void TearDown() override {
        // The settings outlive a test, and the display test leaves Rgb555 behind; later tests must
        // find Rgb565 again.
        device::CurrentSettings().format = device::PixelFormat::Rgb565;
        DataFileTest::TearDown();
    }
};

// FramesPerSecond keeps its counts for the life of the process, so each cadence runs in a process
// of its own; the exit status is the number of calls that gave another result.
int CountUnexpectedFrameRates(std::uint32_t cadence, const std::vector<std::int32_t>& expected) {
    device::UseVirtualTime(true);
    int unexpected = 0;
    for (const std::int32_t result : expected) {
        // The call comes before the time step, so call n happens n times the cadence after the
        // first.
        if (FramesPerSecond() != result) ++unexpected;
        device::PassTime(cadence);
    }
    return unexpected;
}

TEST(FramesPerSecondTest, CountsTheCallsOfEachWindowOfJustOverASecond) {
    // Calls 10 ms apart: numbers 0 to 100 give 0, since 1000 ms does not yet close the window.
    // Number 101, at 1010 ms, closes it and gives 102, counting itself and the call at 0. Later
    // windows hold 101 calls each. Each resize fills only the entries it adds.
    std::vector<std::int32_t> expected(101, 0);
    expected.resize(202, 102);
    expected.resize(303, 101);
    expected.resize(404, 101);
    EXPECT_EXIT(std::exit(CountUnexpectedFrameRates(10, expected)), ::testing::ExitedWithCode(0), "");
}

TEST(FramesPerSecondTest, CalledEveryTwoSecondsCountsOneCallAWindow) {
    // The second call closes the first window with two calls in it; after that each call closes a
    // window of its own.
    EXPECT_EXIT(std::exit(CountUnexpectedFrameRates(2000, {0, 2, 1, 1, 1})), ::testing::ExitedWithCode(0), "");
}

TEST_F(PlatformHelpersTest, PlaySoundFileInterruptsOnlyWhenAsked) {
    WriteHostFile("long.wav", device::SilentWav(500));
    WriteHostFile("short.wav", device::SilentWav(100));
    // The count runs on across tests, so only the difference from here is checked.
    const int played = device::SoundsPlayedCount();
    ASSERT_TRUE(PlaySoundFile("long.wav", false));
    // The long sound has 300 of its 500 ms left, so a call that may not interrupt is refused.
    device::PassTime(200);
    EXPECT_FALSE(PlaySoundFile("short.wav", false));
    EXPECT_EQ(device::PlayingSoundPath(), L"long.wav");
    // The file is found in spite of its case and leading backslash, while the device reports the
    // path exactly as it was passed.
    EXPECT_TRUE(PlaySoundFile("\\SHORT.WAV", true));
    EXPECT_EQ(device::PlayingSoundPath(), L"\\SHORT.WAV");
    // The short sound lasts exactly these 100 ms, which frees the device for the next call without
    // interrupting.
    device::PassTime(100);
    EXPECT_FALSE(device::IsSoundPlaying());
    EXPECT_TRUE(PlaySoundFile("long.wav", false));
    EXPECT_EQ(device::SoundsPlayedCount(), played + 3);
    // A missing file must not stop the sound that is playing, even when interrupting is allowed.
    EXPECT_FALSE(PlaySoundFile("missing.wav", true));
    EXPECT_EQ(device::PlayingSoundPath(), L"long.wav");
}

TEST_F(PlatformHelpersTest, PlaySoundFileTakesPathsOfAtMost255Characters) {
    // Five folders of 49 characters with their separators and a 5-character name make 255.
    std::string path;
    std::filesystem::path host = root_;
    for (const char letter : {'a', 'b', 'c', 'd', 'e'}) {
        const std::string folder(49, letter);
        path += folder + "\\";
        host /= folder;
    }
    std::filesystem::create_directories(host);
    std::ofstream(host / "s.wav", std::ios::binary) << device::SilentWav(10);
    // This file exists too, so only its path of 256 characters can be the reason for the refusal.
    std::ofstream(host / "ss.wav", std::ios::binary) << device::SilentWav(10);
    ASSERT_EQ((path + "s.wav").size(), 255u);
    EXPECT_TRUE(PlaySoundFile((path + "s.wav").c_str(), true));
    EXPECT_FALSE(PlaySoundFile((path + "ss.wav").c_str(), true));
}

TEST_F(PlatformHelpersTest, NumbersAreShownUnderTheMessageLogCaption) {
    struct Case {
        void (*show)();
        const char* text;
    } const cases[] = {
        {[] { ShowInt(-42); }, "-42"},
        {[] { ShowInt(2147483647); }, "2147483647"},
        {[] { ShowFloat(0.5f); }, "0.500000"},
        {[] { ShowFloat(-1.0f / 3.0f); }, "-0.333333"},
        {[] { ShowFloat(1e20f); }, "100000002004087734272.000000"},
    };
    // The text of 1e20f shows the digits of the nearest float, which is slightly above 1e20.
    for (const Case& c : cases) {
        c.show();
        EXPECT_EQ(device::LastMessageBox().caption, "Message Log");
        EXPECT_EQ(device::LastMessageBox().text, c.text);
    }
    ShowMessageWithCaption("text", "caption");
    EXPECT_EQ(device::LastMessageBox().caption, "caption");
    EXPECT_EQ(device::LastMessageBox().text, "text");
}

TEST_F(PlatformHelpersTest, ThinCallsReachTheDevice) {
    std::int32_t width = 0;
    std::int32_t height = 0;
    GetScreenSize(width, height);
    EXPECT_EQ(width, 240);
    EXPECT_EQ(height, 320);

    const int beeps = device::BeepCount();
    EXPECT_TRUE(DefaultBeep());
    EXPECT_EQ(device::BeepCount(), beeps + 1);

    const std::uint32_t start = device::Milliseconds();
    Delay(1234);
    EXPECT_EQ(device::Milliseconds() - start, 1234u);

    device::SetKeyDown(VK_UP, true);
    EXPECT_TRUE(IsKeyDown(VK_UP));
    device::SetKeyDown(VK_UP, false);
    EXPECT_FALSE(IsKeyDown(VK_UP));

    WriteHostFile("paper.bmp", "BM....");
    WriteHostFile("paper.txt", "no bitmap");
    // The text file is there, so the refusal is not for want of a file. The bitmap comes second,
    // so the last check sees the path of the call that succeeded.
    EXPECT_FALSE(SetWallpaper(L"paper.txt"));
    EXPECT_TRUE(SetWallpaper(L"paper.bmp"));
    EXPECT_EQ(device::Wallpaper(), L"paper.bmp");
}

TEST_F(PlatformHelpersTest, DisplayInfoListsThePropertiesAndFlagsOfEitherLayout) {
    struct Case {
        device::PixelFormat format;
        const char* formatLine;
        const char* is555;
        const char* is565;
    } const cases[] = {
        {device::PixelFormat::Rgb565, "ffFormat=160", "0", "1"},
        {device::PixelFormat::Rgb555, "ffFormat=96", "1", "0"},
    };
    for (const Case& c : cases) {
        // The format must be set before the dump reads it; only the format line and the 555 and
        // 565 flags differ between the cases.
        device::CurrentSettings().format = c.format;
        DumpDisplayInfo();
        const std::vector<std::string> expected = {
            "Video Frame Buffer Properties:", "", "cxWidth =240", "cyHeight=320", "cbxPitch=2", "cbyPitch=480",
            "cBPP    =16", "", "", c.formatLine, "", "KfLandscape     =0", "KfPalette       =0",
            "KfDirect        =1", "KfDirectInverted=0", std::string("kfDirect555     =") + c.is555,
            std::string("kfDirect565     =") + c.is565, "kfDirect888     =0",
        };
        // The second case writes over the file of the first, so the exact list also shows that the
        // dump replaces old contents.
        std::ifstream file(root_ / "gxinfo.txt");
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) lines.push_back(line);
        EXPECT_EQ(lines, expected);
        // getline gives the same lines with or without a final newline, so that newline is checked
        // by itself.
        EXPECT_EQ(ReadHostFile("gxinfo.txt").back(), '\n');
    }
}

TEST_F(PlatformHelpersTest, DisplayInfoThatCannotBeCreatedWritesNothing) {
    // A folder of the same name keeps the file from being created; the dump must return and leave
    // the folder in place.
    MakeFolder("gxinfo.txt");
    DumpDisplayInfo();
    EXPECT_TRUE(std::filesystem::is_directory(root_ / "gxinfo.txt"));
}

}  // namespace
}  // namespace zubo
