/*
 * Checks how a device path, with backslashes, any letter case and dot parts, becomes a host path
 * relative to the device folder. The fixture makes that folder and registers it, and
 * ResolveDevicePath looks up names in it. The last test goes through zubo::fopen to show that
 * opening a file follows the same resolution.
 */
#include "platform/files/device_folder.h"

#include <unistd.h>

#include <fstream>

#include "platform/api/stdio.h"
#include "tests/platform/files/device_tree.h"

namespace zubo::device {
namespace {

using DeviceFolderTest = DeviceTree;

TEST_F(DeviceFolderTest, ResolvesDevicePathsInsideTheFolder) {
    MakeFile("My Documents/ZuboClock/skins/ZuboClockData");
    struct Case {
        const char* device;
        const char* host;
    } const cases[] = {
        {"My Documents\\ZuboClock\\skins\\ZuboClockData", "My Documents/ZuboClock/skins/ZuboClockData"},
        {"\\my documents\\ZUBOCLOCK\\Skins\\zuboclockdata", "My Documents/ZuboClock/skins/ZuboClockData"},
        {"My Documents\\.\\ZuboClock\\..\\ZuboClock\\new.txt", "My Documents/ZuboClock/new.txt"},
        {"my documents/zuboclock/NEW/deeper", "My Documents/ZuboClock/NEW/deeper"},
        {"..\\..\\etc\\passwd", "etc/passwd"},
        {"My Documents\\..\\..\\..\\x", "x"},
        {"", ""},
    };
    // Parts that exist take their spelling from the disk, while missing ones keep the caller's, as
    // in "NEW/deeper". A ".." at the top stays at the top, so "..\\..\\etc\\passwd" becomes
    // "etc/passwd" inside the folder.
    for (const Case& c : cases) {
        EXPECT_EQ(ResolveDevicePath(c.device), c.host) << c.device;
    }
}

TEST_F(DeviceFolderTest, PrefersTheExactSpellingAndOtherwiseTheFirstInByteOrder) {
    MakeFile("abc", "lower");
    MakeFile("ABC", "upper");
    MakeFile("Abc", "mixed");
    EXPECT_EQ(ResolveDevicePath("Abc"), "Abc");
    // All three files match "aBC" without regard to case and none exactly; capitals sort before
    // small letters in bytes, so "ABC" wins.
    EXPECT_EQ(ResolveDevicePath("aBC"), "ABC");
}

TEST_F(DeviceFolderTest, FrameworkFopenOpensTheFileInsideTheDeviceFolder) {
    char workTempl[] = "/tmp/zubo-work-XXXXXX";
    ASSERT_NE(mkdtemp(workTempl), nullptr);
    const std::filesystem::path work = workTempl;
    const auto previous = std::filesystem::current_path();
    // A file opened by its plain relative path would land in this empty folder, which must still
    // be empty at the end.
    std::filesystem::current_path(work);
    MakeFile("Data\\Choice.txt");  // a host name holding a backslash is not a device name
    MakeFolder("Data");

    zubo::FILE* file = zubo::fopen("data\\choice.txt", "wt");
    ASSERT_NE(file, nullptr);
    zubo::fprintf(file, "%d", 42);
    EXPECT_EQ(zubo::fclose(file), 0);

    std::filesystem::current_path(previous);
    std::ifstream written(root_ / "Data" / "choice.txt");
    std::string content;
    written >> content;
    EXPECT_EQ(content, "42");
    EXPECT_TRUE(std::filesystem::is_empty(work));
    std::filesystem::remove_all(work);
}

}  // namespace
}  // namespace zubo::device
