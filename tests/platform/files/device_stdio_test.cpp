#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/api/stdio.h"
#include "tests/platform/files/device_tree.h"
#include "tests/support/read_text.h"
#include "tests/support/small_disk.h"

namespace zubo::device {
namespace {

namespace fs = std::filesystem;

using test::ReadText;

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Writes text to the device path with mode; the result of fclose, or -2 when fopen refused.
int WriteDevice(const char* path, const char* mode, const std::string& text) {
    zubo::FILE* file = zubo::fopen(path, mode);
    if (!file) return -2;
    zubo::fwrite(text.data(), 1, text.size(), file);
    return zubo::fclose(file);
}

using DeviceStdioTest = DeviceTree;

TEST_F(DeviceStdioTest, AFileOpenedForWritingReplacesTheOldOneOnlyAtFclose) {
    MakeFile("choice", "old");
    fs::permissions(root_ / "choice", fs::perms(0640));
    zubo::FILE* file = zubo::fopen("choice", "wt");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(zubo::fprintf(file, "%d", 12), 2);
    EXPECT_EQ(zubo::fflush(file), 0);
    EXPECT_EQ(ReadText(root_ / "choice"), "old");
    EXPECT_EQ(zubo::fclose(file), 0);
    EXPECT_EQ(ReadText(root_ / "choice"), "12");
    EXPECT_EQ(fs::status(root_ / "choice").permissions(), fs::perms(0640));
    EXPECT_EQ(Names(root_), std::vector<std::string>{"choice"});

    // Reading back through a "w+" stream before it is put in place.
    file = zubo::fopen("choice", "w+");
    ASSERT_NE(file, nullptr);
    zubo::fprintf(file, "345");
    ASSERT_EQ(zubo::fseek(file, 0, 0), 0);
    int value = 0;
    EXPECT_EQ(zubo::fscanf(file, "%d", &value), 1);
    EXPECT_EQ(value, 345);
    EXPECT_EQ(zubo::fclose(file), 0);
    EXPECT_EQ(ReadText(root_ / "choice"), "345");
}

TEST_F(DeviceStdioTest, OnAFullDiskTheOldFileStaysWhole) {
    test::SmallDisk disk("64k");
    if (!disk.Mounted()) GTEST_SKIP() << "a small tmpfs needs root: the full disk is not tried";
    SetDeviceFolder(disk.Folder().string());
    std::ofstream(disk.Folder() / "gxinfo.txt") << "the old text";
    disk.Fill();
    EXPECT_EQ(WriteDevice("gxinfo.txt", "wt", std::string(10000, 'n')), EOF);
    zubo::FILE* file = zubo::fopen("gxinfo.txt", "wb");
    ASSERT_NE(file, nullptr);
    zubo::fwrite("x", 1, 1, file);
    EXPECT_NE(zubo::fflush(file), 0);
    EXPECT_EQ(zubo::fclose(file), EOF);
    EXPECT_EQ(ReadText(disk.Folder() / "gxinfo.txt"), "the old text");
    EXPECT_EQ(Names(disk.Folder()), (std::vector<std::string>{"filler", "gxinfo.txt"}));
    disk.Empty();
    EXPECT_EQ(WriteDevice("gxinfo.txt", "wt", "new"), 0);
    EXPECT_EQ(ReadText(disk.Folder() / "gxinfo.txt"), "new");
}

TEST_F(DeviceStdioTest, WritesNeverLeaveTheDeviceFolderThroughALink) {
    char outsideName[] = "/tmp/zubo-outside-XXXXXX";
    ASSERT_NE(mkdtemp(outsideName), nullptr);
    const fs::path outside = outsideName;
    std::ofstream(outside / "file") << "outside";
    MakeFile("inside/target", "inside");
    fs::create_symlink(outside / "file", root_ / "out");
    fs::create_symlink(outside / "missing", root_ / "dangling out");
    fs::create_symlink("../../escape", root_ / "inside" / "dangling up");
    fs::create_symlink(outside, root_ / "out folder");
    fs::create_symlink("inside/target", root_ / "in");
    fs::create_symlink(root_ / "inside" / "target", root_ / "absolute in");
    fs::create_symlink("new", root_ / "inside" / "dangling in");
    fs::create_symlink("inside", root_ / "in folder");
    fs::create_symlink("loop", root_ / "loop");

    for (const char* path : {"out", "dangling out", "inside\\dangling up", "out folder\\file", "out folder\\new", "loop"}) {
        for (const char* mode : {"w", "wb", "a", "r+"}) EXPECT_EQ(WriteDevice(path, mode, "written"), -2) << path << " " << mode;
    }
    EXPECT_EQ(ReadText(outside / "file"), "outside");
    EXPECT_EQ(Names(outside), std::vector<std::string>{"file"});
    EXPECT_FALSE(fs::exists(fs::symlink_status(root_.parent_path() / "escape")));
    // Reading through a link is not a write.
    zubo::FILE* read = zubo::fopen("out", "rb");
    EXPECT_NE(read, nullptr);
    zubo::fclose(read);

    const struct Case {
        const char* path;
        const char* mode;
        const char* text;
        fs::path file;
        const char* content;
    } inside[] = {
        {"in", "wt", "one", root_ / "inside" / "target", "one"},
        {"absolute in", "a", "two", root_ / "inside" / "target", "onetwo"},
        {"in folder\\target", "wb", "three", root_ / "inside" / "target", "three"},
        {"inside\\dangling in", "w", "four", root_ / "inside" / "new", "four"},
    };
    for (const Case& c : inside) {
        EXPECT_EQ(WriteDevice(c.path, c.mode, c.text), 0) << c.path;
        EXPECT_EQ(ReadText(c.file), c.content) << c.path;
    }
    EXPECT_TRUE(fs::is_symlink(root_ / "in"));
    EXPECT_TRUE(fs::is_symlink(root_ / "inside" / "dangling in"));
    fs::remove_all(outside);
}

}  // namespace
}  // namespace zubo::device
