/*
 * Checks file access confined to one folder: opening files, locating where a path leads and making
 * folders, all relative to an open descriptor of that folder. Symbolic links are followed while
 * they stay inside and refused once they lead out. SetUp builds a small tree with links of many
 * kinds, and the tests are tables of paths run over it. Each test runs once with
 * Resolution::Kernel and once with Resolution::Walk against the same expectations, errno values
 * included.
 */
#include "platform/files/beneath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "tests/platform/files/temporary_folder.h"
#include "tests/support/read_text.h"

namespace zubo::device {
namespace {

namespace fs = std::filesystem;

// The kernel's resolution and our own walk must agree on every layout.
class BeneathTest : public TemporaryFolderTest, public ::testing::WithParamInterface<Resolution> {
protected:
    void SetUp() override {
        // Must come first: the tree below is built in root_, which the base fixture provides.
        TemporaryFolderTest::SetUp();
        device_ = root_ / "device";
        fs::create_directories(device_ / "inside" / "deeper");
        fs::create_directories(root_ / "outside");
        std::ofstream(device_ / "inside" / "target") << "inside";
        std::ofstream(root_ / "outside" / "file") << "outside";
        // A relative link is resolved from the folder that holds it, so this one starts at the
        // device, while "up in" below starts at inside/deeper and climbs to inside.
        fs::create_symlink("inside/target", device_ / "relative in");
        fs::create_symlink(device_ / "inside" / "target", device_ / "absolute in");
        fs::create_symlink("../target", device_ / "inside" / "deeper" / "up in");
        fs::create_symlink("inside", device_ / "folder in");
        fs::create_symlink(device_ / "inside", device_ / "absolute folder in");
        // Its target does not exist yet. Such a link cannot be opened but still says where a new
        // file belongs.
        fs::create_symlink("new", device_ / "inside" / "dangling in");
        fs::create_symlink(root_ / "outside" / "file", device_ / "absolute out");
        fs::create_symlink("../outside/file", device_ / "relative out");
        fs::create_symlink(root_ / "outside", device_ / "folder out");
        // Two steps up from inside is the parent of the device, so the missing target would lie
        // outside.
        fs::create_symlink("../../missing", device_ / "inside" / "dangling out");
        fs::create_symlink("/proc/self/cwd", device_ / "magic");
        fs::create_symlink("loop", device_ / "loop");
        root = OpenHostFolder(device_.string());
        ASSERT_TRUE(root);
    }

    fs::path device_;
    // An open descriptor of device_, not to be confused with root_, the folder that holds both the
    // device and what lies outside it.
    UniqueFd root;
};

TEST_P(BeneathTest, LinksThatStayInsideAreFollowedAndThoseThatLeaveAreRefused) {
    // The errors tell the refusals apart: EACCES for a path that leaves, even if its target
    // exists, ELOOP for a link to itself or through /proc, EISDIR for a folder and ENOENT for a
    // missing name. A plain open for reading would accept a folder, so that case needs a check of
    // its own.
    const struct Case {
        const char* path;
        const char* content;  // of the file opened; null: refused
        int error = 0;
    } cases[] = {
        {"inside/target", "inside"},
        {"relative in", "inside"},
        {"absolute in", "inside"},
        {"inside/deeper/up in", "inside"},
        {"folder in/target", "inside"},
        {"absolute folder in/deeper/../target", "inside"},
        {"absolute out", nullptr, EACCES},
        {"relative out", nullptr, EACCES},
        {"folder out/file", nullptr, EACCES},
        {"../outside/file", nullptr, EACCES},
        {"inside/../../outside/file", nullptr, EACCES},
        {"magic/device/inside/target", nullptr, ELOOP},
        {"loop", nullptr, ELOOP},
        {"inside", nullptr, EISDIR},
        {"inside/missing", nullptr, ENOENT},
    };
    for (const Case& c : cases) {
        // Cleared so that an error left by the case before cannot pass for this one.
        errno = 0;
        const UniqueFd file = OpenFileBeneath(root.get(), c.path, O_RDONLY, GetParam());
        if (!c.content) {
            EXPECT_FALSE(file) << c.path;
            EXPECT_EQ(errno, c.error) << c.path;
            continue;
        }
        ASSERT_TRUE(file) << c.path << ": " << std::strerror(errno);
        // Zeroed and read one byte short, so the text is always terminated for the comparison.
        char text[16] = {};
        EXPECT_EQ(read(file.get(), text, sizeof text - 1), static_cast<ssize_t>(std::strlen(c.content))) << c.path;
        EXPECT_STREQ(text, c.content) << c.path;
    }
}

TEST_P(BeneathTest, APlaceIsTheFolderAndNameALinkLeadsToAndNoneOutside) {
    // The last name need not exist, but if it is a link, the folder and name are those of its
    // target: "inside/dangling in" gives inside and new. A path ending in ".." is refused although
    // it stays within the device.
    const struct Case {
        const char* path;
        const char* folder;  // relative to the device; null: refused
        const char* name;
    } cases[] = {
        {"inside/new", "inside", "new"},
        {"relative in", "inside", "target"},
        {"absolute in", "inside", "target"},
        {"inside/dangling in", "inside", "new"},
        {"folder in/deeper/up in", "inside", "target"},
        {"inside/dangling out", nullptr, nullptr},
        {"absolute out", nullptr, nullptr},
        {"folder out/new", nullptr, nullptr},
        {"inside/..", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<PlaceBeneath> place = LocateBeneath(root.get(), c.path, GetParam());
        if (!c.folder) {
            EXPECT_FALSE(place) << c.path;
            continue;
        }
        ASSERT_TRUE(place) << c.path << ": " << std::strerror(errno);
        EXPECT_EQ(place->name, c.name) << c.path;
        const UniqueFd expected = OpenHostFolder((device_ / c.folder).string());
        // The word struct is needed because a function named stat hides the type.
        struct stat got {}, want {};
        ASSERT_EQ(fstat(place->folder.get(), &got), 0);
        ASSERT_EQ(fstat(expected.get(), &want), 0);
        // The place holds a descriptor and no path, so the folders are compared by inode number.
        EXPECT_EQ(got.st_ino, want.st_ino) << c.path;
    }
    // Both missing levels are made, and in the real folder behind the link.
    EXPECT_TRUE(MakeFoldersBeneath(root.get(), "folder in/made/below", GetParam()));
    EXPECT_TRUE(fs::is_directory(device_ / "inside" / "made" / "below"));
    EXPECT_FALSE(MakeFoldersBeneath(root.get(), "folder out/made", GetParam()));
    // The refusal has to come before anything is created, not after.
    EXPECT_FALSE(fs::exists(root_ / "outside" / "made"));
}

INSTANTIATE_TEST_SUITE_P(Resolutions, BeneathTest, ::testing::Values(Resolution::Kernel, Resolution::Walk),
                         [](const auto& info) { return info.param == Resolution::Kernel ? "Kernel" : "Walk"; });

}  // namespace
}  // namespace zubo::device
