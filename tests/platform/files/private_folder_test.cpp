/*
 * Puts folders under root_ into different states and checks which ones are accepted as private to
 * the running user, then which folder is picked as the meeting place. The first test hands one
 * path to OpenPrivateFolder in several states; the second steers OpenRendezvousFolder through
 * XDG_RUNTIME_DIR and TMPDIR. Those variables belong to the whole process, so the fixture saves
 * them before a test and restores them after it.
 */
#include "platform/files/private_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "tests/platform/files/temporary_folder.h"

namespace zubo::device {
namespace {

namespace fs = std::filesystem;

class PrivateFolderTest : public TemporaryFolderTest {
protected:
    void SetUp() override {
        TemporaryFolderTest::SetUp();
        for (const char* variable : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
            // An unset variable gets no entry, so TearDown can tell it from one that was set but
            // empty, and unset it again.
            if (const char* value = std::getenv(variable)) saved_[variable] = value;
        }
    }
    void TearDown() override {
        for (const char* variable : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
            if (saved_.count(variable)) {
                setenv(variable, saved_[variable].c_str(), 1);
            } else {
                unsetenv(variable);
            }
        }
        TemporaryFolderTest::TearDown();
    }
    // Holds std::string copies because the pointer from getenv may go stale once setenv or
    // unsetenv changes the variable.
    std::map<std::string, std::string> saved_;
};

TEST_F(PrivateFolderTest, OnlyARealFolderOfThisUserThatNobodyElseMayUseIsKept) {
    // The group case calls chmod after mkdir because the umask cuts mkdir's mode: under umask 077,
    // 0750 would come out as 0700 and the folder would be private after all.
    const struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        bool kept;
        bool needsRoot = false;  // to give the folder to another user
    } cases[] = {
        {"missing, so made", [](const fs::path&) {}, true},
        {"open to the group", [](const fs::path& p) { mkdir(p.c_str(), 0750); chmod(p.c_str(), 0750); }, false},
        {"a link to a private folder",
         [this](const fs::path& p) {
             mkdir((root_ / "elsewhere").c_str(), 0700);
             fs::create_directory_symlink(root_ / "elsewhere", p);
         },
         false},
        {"a file", [](const fs::path& p) { std::ofstream(p) << "x"; }, false},
        {"another user's", [](const fs::path& p) { mkdir(p.c_str(), 0700); (void)!chown(p.c_str(), 65534, 65534); },
         false, true},
    };
    for (const Case& c : cases) {
        if (c.needsRoot && geteuid() != 0) continue;
        const fs::path folder = root_ / "meet";
        // The cases share one path, so it is cleared first; remove_all takes away a symbolic link
        // itself and leaves the folder it points to.
        fs::remove_all(folder);
        c.make(folder);
        const PrivateFolder opened = OpenPrivateFolder(folder.string(), true);
        EXPECT_EQ(static_cast<bool>(opened), c.kept) << c.what;
        if (c.kept) {
            EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all) << c.what;
        }
    }
}

TEST_F(PrivateFolderTest, CopiesMeetInTheRuntimeFolderWhenItIsPrivateElseInTheTemporaryFolder) {
    const fs::path runtime = root_ / "runtime";
    const fs::path temporary = root_ / "tmp";
    fs::create_directories(temporary);
    setenv("TMPDIR", temporary.c_str(), 1);
    // The name carries the effective user id, so users who share a temporary folder get different
    // names: user 1000 gets zuboclock-1000.
    const fs::path fallback = temporary / ("zuboclock-" + std::to_string(geteuid()));
    const struct Case {
        const char* what;
        fs::perms runtimeMode;  // none: no $XDG_RUNTIME_DIR
        fs::path expected;
    } cases[] = {
        {"private runtime folder", fs::perms::owner_all, runtime / "zuboclock"},
        {"runtime folder others may read", fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec,
         fallback},
        {"no runtime folder", fs::perms::none, fallback},
    };
    for (const Case& c : cases) {
        fs::remove_all(runtime);
        if (c.runtimeMode == fs::perms::none) {
            unsetenv("XDG_RUNTIME_DIR");
        } else {
            fs::create_directories(runtime);
            // Sets the exact mode, since create_directories leaves it to the umask; the second
            // case becomes 0705, which moves the expected folder to the fallback.
            fs::permissions(runtime, c.runtimeMode);
            setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        }
        const PrivateFolder folder = OpenRendezvousFolder();
        ASSERT_TRUE(folder) << c.what;
        EXPECT_EQ(folder.path, c.expected.string()) << c.what;
    }
}

}  // namespace
}  // namespace zubo::device
