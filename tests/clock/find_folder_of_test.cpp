/*
 * Checks which folder FindFolderOf reports for a file in a device tree built by each test,
 * including links and overlong paths that the search has to pass over.
 */
#include "clock/find_folder_of.h"

#include <memory>

#include "tests/platform/files/device_tree.h"

namespace zubo {
namespace {

class FindFolderOfTest : public device::DeviceTree {
protected:
    // Takes ownership of the returned array and copies it into a string before it is freed; a null
    // result becomes "(none)".
    std::string Found(const char* folder, const char* file) {
        const std::unique_ptr<char[]> found(FindFolderOf(folder, file));
        return found ? found.get() : "(none)";
    }
};

TEST_F(FindFolderOfTest, SearchesDepthFirstInNameOrderAndMatchesTheNameExactly) {
    MakeFile("My Documents/a/deep/ZuboClock.exe");
    MakeFile("My Documents/b/ZuboClock.exe");
    MakeFile("My Documents/c/zuboclock.exe");
    // Folder a is searched to its bottom before b, so the deeper file wins over the one nearer the
    // start.
    EXPECT_EQ(Found("My Documents", "ZuboClock.exe"), "My Documents\\a\\deep");
    EXPECT_EQ(Found("My Documents", "zuboclock.exe"), "My Documents\\c");
    EXPECT_EQ(Found("My Documents", "missing.exe"), "(none)");
    EXPECT_EQ(Found("Nowhere", "ZuboClock.exe"), "(none)");
}

TEST_F(FindFolderOfTest, NeverFollowsLinksOrPathsBeyondTheBuffer) {
    MakeFolder("My Documents/a");
    std::filesystem::create_directory_symlink(root_ / "My Documents", root_ / "My Documents/a/loop");
    std::filesystem::create_directory_symlink(root_ / "elsewhere", root_ / "My Documents/b");
    // The link b leads here, so a search that followed links would find this file.
    MakeFile("elsewhere/ZuboClock.exe");
    std::string deep = "My Documents/d";
    while (deep.size() < 520) deep += "/" + std::string(40, 'd');
    MakeFile(deep + "/ZuboClock.exe");
    EXPECT_EQ(Found("My Documents", "ZuboClock.exe"), "(none)");
    MakeFile("My Documents/z/ZuboClock.exe");
    // The skipped entries do not end the search: z comes after them in name order and is still
    // found.
    EXPECT_EQ(Found("My Documents", "ZuboClock.exe"), "My Documents\\z");
}

}  // namespace
}  // namespace zubo
