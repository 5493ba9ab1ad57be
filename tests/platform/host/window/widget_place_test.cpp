/*
 * Checks how a widget window's position is kept between runs: which file holds it for a given
 * device, what the file contains, which contents are refused, and whether a position still falls
 * on a screen. The fixture points HOME at a scratch folder, so the paths from WidgetPlaceFile, and
 * the folders made when saving to them, stay inside it. Tests pass the file and a device key to
 * both the save and the load functions, and loading succeeds only if the key matches the one
 * stored. The screen test at the end touches no files and runs without the fixture.
 */
#include "platform/host/window/widget_place.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "platform/files/device_folder.h"
#include "tests/support/read_text.h"

namespace zubo::host {
namespace {

namespace fs = std::filesystem;

using test::ReadText;

// A folder of its own with HOME and XDG_CONFIG_HOME set as the case needs, put back afterwards.
class WidgetPlace : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test processes that run side by side out of each
        // other's folder.
        folder_ = fs::temp_directory_path() / ("zubo_place_" + std::to_string(getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "home");
        for (const char* name : {"HOME", "XDG_CONFIG_HOME"}) {
            // The value is copied before setenv runs, because the pointer from getenv may not
            // outlive a change to the environment. A variable that was unset is saved as nullopt,
            // so TearDown unsets it rather than leaving it empty.
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        setenv("HOME", (folder_ / "home").c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
        fs::remove_all(folder_);
    }

    fs::path folder_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(WidgetPlace, EachDeviceHasAFileInTheUsersConfigurationFolder) {
    const std::optional<fs::path> inHome = WidgetPlaceFile("/data/device");
    ASSERT_TRUE(inHome);
    EXPECT_EQ(inHome->parent_path(), folder_ / "home" / ".config" / "zuboclock");
    // The name is a fixed prefix and 16 characters that depend on the device key, so its length
    // stays the same however long the key is.
    EXPECT_EQ(inHome->filename().string().size(), std::string("widget-place-").size() + 16);
    EXPECT_EQ(WidgetPlaceFile("/data/device"), inHome);
    EXPECT_NE(WidgetPlaceFile("/data/other"), inHome);
    setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
    // XDG_CONFIG_HOME replaces the whole of HOME/.config, so no .config part appears in this path.
    EXPECT_EQ(WidgetPlaceFile("/data/device")->parent_path(), folder_ / "config" / "zuboclock");
    // A relative configuration folder is no folder, as the XDG rules say.
    setenv("XDG_CONFIG_HOME", "config", 1);
    EXPECT_EQ(WidgetPlaceFile("/data/device"), inHome);
    unsetenv("HOME");
    // XDG_CONFIG_HOME is still the relative "config" here, so with HOME gone too there is nothing
    // left to build a path from.
    EXPECT_FALSE(WidgetPlaceFile("/data/device"));
}

TEST_F(WidgetPlace, ASavedPlaceComesBackForItsDeviceOnly) {
    const fs::path file = *WidgetPlaceFile("/data/device");
    // Neither the file nor its folder exists yet: loading reports no place, and the first save has
    // to make the folder.
    EXPECT_FALSE(LoadWidgetPlace(file, "/data/device"));
    ASSERT_TRUE(SaveWidgetPlace(file, "/data/device", {-40, 1200}));
    // A second save replaces the first place instead of adding to it, so 310, 120 must come back
    // and not -40, 1200.
    ASSERT_TRUE(SaveWidgetPlace(file, "/data/device", {310, 120}));
    const std::optional<WindowPlace> place = LoadWidgetPlace(file, "/data/device");
    ASSERT_TRUE(place);
    EXPECT_EQ(place->x, 310);
    EXPECT_EQ(place->y, 120);
    // The mask leaves just the permission bits to compare: the folder made by the save must be
    // 0700, open to its owner alone.
    EXPECT_EQ(fs::status(file.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
    // Nothing but the file itself is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
    // The same file name reached from another folder (a hash that collides) is not that folder's place.
    EXPECT_FALSE(LoadWidgetPlace(file, "/data/other"));
}

TEST_F(WidgetPlace, APlaceKeptOnAMonitorNamesItOnALineOfItsOwn) {
    const fs::path file = *WidgetPlaceFile("/data/device");
    ASSERT_TRUE(SaveKeptPlace(file, "/data/device", {{-12, 34}, "HDMI-1"}));
    EXPECT_EQ(ReadText(file), "-12 34\n/data/device\nHDMI-1\n");
    const std::optional<KeptPlace> kept = LoadKeptPlace(file, "/data/device");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->place.x, -12);
    EXPECT_EQ(kept->place.y, 34);
    EXPECT_EQ(kept->monitor, "HDMI-1");
    // A file of before monitors had names: a place on all the screens.
    ASSERT_TRUE(SaveWidgetPlace(file, "/data/device", {5, 6}));
    // SaveWidgetPlace writes no third line at all, and LoadKeptPlace reports that as an empty
    // monitor name, not as a failure.
    EXPECT_EQ(ReadText(file), "5 6\n/data/device\n");
    EXPECT_EQ(LoadKeptPlace(file, "/data/device")->monitor, "");
}

TEST_F(WidgetPlace, EveryPathToTheSameDeviceFolderFindsItsPlace) {
    fs::create_directories(folder_ / "device");
    fs::create_directory_symlink(folder_ / "device", folder_ / "link");
    fs::create_directories(folder_ / "other");
    ASSERT_TRUE(device::SetDeviceFolder((folder_ / "device").string()));
    const std::string key = device::DeviceIdentity();
    const std::optional<fs::path> file = WidgetPlaceFile(key);
    ASSERT_TRUE(file);
    ASSERT_TRUE(SaveWidgetPlace(*file, key, {310, 120}));
    // The link and the trailing slash spell the same folder differently. The identity must come
    // out equal, as both the file name and the key inside the file depend on it.
    ASSERT_TRUE(device::SetDeviceFolder((folder_ / "link").string() + "/"));
    EXPECT_EQ(device::DeviceIdentity(), key);
    const std::optional<WindowPlace> place = LoadWidgetPlace(*WidgetPlaceFile(device::DeviceIdentity()), device::DeviceIdentity());
    ASSERT_TRUE(place);
    EXPECT_EQ(place->x, 310);
    ASSERT_TRUE(device::SetDeviceFolder((folder_ / "other").string()));
    EXPECT_NE(device::DeviceIdentity(), key);
    EXPECT_FALSE(LoadWidgetPlace(*WidgetPlaceFile(device::DeviceIdentity()), device::DeviceIdentity()));
    // A FIFO in the place file's stead is no place, and nothing waits on it.
    fs::remove(*file);
    // No process opens the other end, so an ordinary blocking open for reading would hang the test
    // here.
    ASSERT_EQ(mkfifo(file->c_str(), 0600), 0);
    EXPECT_FALSE(LoadWidgetPlace(*file, key));
}

TEST_F(WidgetPlace, FilesThatHoldNoPlaceAreNone) {
    const fs::path file = folder_ / "place";
    // In order: an empty file, no device line, one number, a word for a number, a third number, a
    // coordinate out of range, and another device's key.
    for (const char* text : {"", "310 120", "310\n/dev\n", "310 x\n/dev\n", "310 120 5\n/dev\n", "99999999 0\n/dev\n",
                             "310 120\n/dev/other\n"}) {
        // The temporary stream truncates the file and closes at the end of the statement, so the
        // text is on disk before the load.
        std::ofstream(file, std::ios::binary) << text;
        EXPECT_FALSE(LoadWidgetPlace(file, "/dev")) << text;
    }
    std::ofstream(file, std::ios::binary) << "-310 120\n/dev\n";
    EXPECT_TRUE(LoadWidgetPlace(file, "/dev"));
}

TEST_F(WidgetPlace, AFullDiskKeepsTheOldPlace) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can mount the small file system that fills up";
    const fs::path disk = folder_ / "disk";
    fs::create_directories(disk);
    if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0) GTEST_SKIP() << "tmpfs cannot be mounted here";
    const fs::path file = disk / "zuboclock" / "widget-place";
    ASSERT_TRUE(SaveWidgetPlace(file, "/dev", {1, 2}));
    {
        std::ofstream filler(disk / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        // Up to 64 blocks of 4096 bytes make 256 KiB, four times what the 64 KiB disk can hold.
        // The flush after each block brings the write error into the stream's state, which ends
        // the loop.
        for (int i = 0; i < 64 && filler; ++i) filler << block << std::flush;
    }
    EXPECT_FALSE(SaveWidgetPlace(file, "/dev", {3, 4}));
    EXPECT_EQ(ReadText(file), "1 2\n/dev\n");
    // The failed save must also clear away whatever it had begun to write beside the old file.
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
    // Unmounted before TearDown, since a folder that is still a mount point cannot be removed.
    umount(disk.c_str());
}

TEST(WidgetPlaceOnScreens, APlaceCountsWhenTheWindowsMiddleIsOnAScreen) {
    // Right and bottom edges are exclusive. The window is 480 by 640, so its middle is at x + 240,
    // y + 320: place 2959, 500 has it at 3199, 820, the last column of the second screen (1920 +
    // 1280 = 3200), while 2960 puts it just outside. Place 1700, -130 gives 1940, 190, right of
    // the first screen and above the second, which starts at row 200.
    const std::vector<WindowRect> screens{{0, 0, 1920, 1080}, {1920, 200, 1280, 1024}};
    const struct Case {
        WindowPlace place;
        bool onScreen;
    } cases[] = {
        {{100, 100}, true},   {{-239, -319}, true},  {{-241, 0}, false},  {{1680, 700}, true},
        {{1681, 0}, true},    {{1700, -130}, false}, {{3000, 500}, false}, {{2960, 500}, false},
        {{2959, 500}, true},  {{5000, 5000}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsOnAScreen(c.place, 480, 640, screens), c.onScreen) << c.place.x << "," << c.place.y;
    }
    EXPECT_FALSE(IsOnAScreen({0, 0}, 480, 640, {}));
}

}  // namespace
}  // namespace zubo::host
