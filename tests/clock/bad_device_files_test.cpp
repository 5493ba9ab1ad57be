// Folders and broken files where the clock expects its files: it still starts, draws and ends
// normally, and keeps the user's skin choice.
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

    struct Case {
        const char* name;
        bool foldersForFiles;
        const char* mainBmp;
    } const cases[] = {
        {"folders named Main.bmp and Sprites.bmp", true, ""},
        {"a Main.bmp cut short in its header", false, "BM\x36\x84\x03"},
        {"an empty Main.bmp", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Skins() / "a");
        if (c.foldersForFiles) {
            fs::create_directories(Skins() / "a" / "Main.bmp");
            fs::create_directories(Skins() / "a" / "Sprites.bmp");
        } else {
            WriteDevice("My Documents/ZuboClock/skins/a/Main.bmp", c.mainBmp);
            WriteDevice("My Documents/ZuboClock/skins/a/Sprites.bmp", c.mainBmp);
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
