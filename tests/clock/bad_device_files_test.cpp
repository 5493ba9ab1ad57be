// Folders and broken files where the clock expects its files: it still starts, draws and ends
// normally, and keeps the user's skin choice.
#include <cstdint>
#include <string>

#include "tests/clock/clock_run.h"

namespace zubo::clocktest {
namespace {

using BadDeviceFiles = ClockRun;

TEST_F(BadDeviceFiles, ASkinWhoseFilesAreFoldersOrBrokenShowsTheBuiltInFace) {
    const std::string shot = "wait 2\nshot " + Shot("face").string() + "\nclose\n";
    MakeSkins({"a"});
    WriteDevice("My Documents/ZuboClock/skins/ZuboClockData", "0");
    ASSERT_EQ(Run(shot, {"--time", "10:08:42"}), 0);
    const std::vector<std::uint32_t> builtIn = ReadShot(Shot("face"));
    ASSERT_EQ(builtIn.size(), 240u * 320u);

    const fs::path classic = fs::path(ZUBO_BINARY_DIR) / "device-template" / "My Documents" / "ZuboClock" / "skins" / "Classic";
    const std::string classicMain = ReadText(classic / "Main.bmp");
    const std::string classicSheet = ReadText(classic / "Sprites.bmp");
    // The headers of a 24-bit BMP file of that size, its rows to follow from byte 54.
    const auto header = [&](std::uint32_t width, std::uint32_t height) {
        std::string bytes = classicMain.substr(0, 54);
        for (int k = 0; k < 4; ++k) bytes[18 + k] = static_cast<char>(width >> (8 * k));
        for (int k = 0; k < 4; ++k) bytes[22 + k] = static_cast<char>(height >> (8 * k));
        return bytes;
    };
    struct Case {
        const char* name;
        bool foldersForFiles;
        std::string mainBmp;
        std::string spritesBmp;
    } const cases[] = {
        {"folders named Main.bmp and Sprites.bmp", true, "", ""},
        {"a Main.bmp cut short in its header", false, "BM\x36\x84\x03", "BM\x36\x84\x03"},
        {"an empty Main.bmp", false, "", ""},
        // Refused from the header alone, before the clock allocates anything for it.
        {"a Main.bmp whose header claims 16384 x 4096 pixels", false, header(16384, 4096), classicSheet},
        {"a Sprites.bmp whose header claims 8192 x 8192 pixels", false, classicMain, header(8192, 8192)},
        {"a Main.bmp one byte short of its pixels", false, classicMain.substr(0, classicMain.size() - 1), classicSheet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Skins() / "a");
        if (c.foldersForFiles) {
            fs::create_directories(Skins() / "a" / "Main.bmp");
            fs::create_directories(Skins() / "a" / "Sprites.bmp");
        } else {
            WriteDevice("My Documents/ZuboClock/skins/a/Main.bmp", c.mainBmp);
            WriteDevice("My Documents/ZuboClock/skins/a/Sprites.bmp", c.spritesBmp);
        }
        WriteDevice("My Documents/ZuboClock/skins/ZuboClockData", "1");
        EXPECT_EQ(Run(shot, {"--time", "10:08:42"}), 0);
        EXPECT_EQ(ReadShot(Shot("face")), builtIn);
        EXPECT_EQ(SkinChoice(), "1");
    }
}

TEST_F(BadDeviceFiles, ASkinChoiceThatIsAFolderIsLeftAsItIs) {
    MakeSkins({"a", "b"});
    fs::create_directories(Skins() / "ZuboClockData");
    EXPECT_EQ(Run("wait 10\npress up\nwait 100\nclose\n"), 0);
    EXPECT_TRUE(fs::is_directory(Skins() / "ZuboClockData"));
    // A folder is no skin-choice file: skins stay off, so the key does not even beep.
    EXPECT_EQ(Statistic("beeps"), 0);
}

}  // namespace
}  // namespace zubo::clocktest
