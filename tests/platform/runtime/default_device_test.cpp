/*
 * Checks where the default device folder is placed and what is reported when it cannot be made.
 * Each test sets XDG_DATA_HOME, and where needed HOME, through ScopedVariable, then calls
 * PrepareDefaultDevice and looks at the folder or the problem text it returns. The folders it
 * should make lie under the fixture's scratch root, which is removed after each test.
 */
#include "platform/runtime/default_device.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace zubo::runtime {
namespace {

// Sets an environment variable for one test and puts the old value back afterwards.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string, since setting the variable may invalidate the
        // pointer from getenv. A null value asks for the variable to be unset, which differs from
        // setting it to "".
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedVariable() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

class DefaultDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() / ("zubo_default_device_" + std::to_string(getpid()));
        std::filesystem::create_directories(root_);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    std::filesystem::path root_;
};

TEST_F(DefaultDeviceTest, LivesUnderXdgDataHomeAndIsCreated) {
    const ScopedVariable data("XDG_DATA_HOME", (root_ / "data").c_str());
    const std::optional<std::string> folder = PrepareDefaultDevice().folder;
    ASSERT_TRUE(folder);
    EXPECT_EQ(*folder, (root_ / "data" / "zuboclock" / "device").string());
    EXPECT_TRUE(std::filesystem::is_directory(*folder));
    // A second call finds the folder already there and must give the same answer, not an error.
    EXPECT_EQ(PrepareDefaultDevice().folder, folder);
}

TEST_F(DefaultDeviceTest, FallsBackToTheHomeFolder) {
    // Unset, empty and relative values all count as no data folder. The cast gives the list one
    // element type, as a bare nullptr would not match the strings.
    for (const char* dataHome : {static_cast<const char*>(nullptr), "", "relative/data"}) {
        const ScopedVariable data("XDG_DATA_HOME", dataHome);
        const ScopedVariable home("HOME", root_.c_str());
        EXPECT_EQ(PrepareDefaultDevice().folder, (root_ / ".local" / "share" / "zuboclock" / "device").string());
    }
}

TEST_F(DefaultDeviceTest, FailsWithoutAHomeOrWhenAFileIsInTheWayAndSaysWhy) {
    {
        const ScopedVariable data("XDG_DATA_HOME", nullptr);
        const ScopedVariable home("HOME", nullptr);
        const PreparedDevice prepared = PrepareDefaultDevice();
        EXPECT_FALSE(prepared.folder);
        EXPECT_EQ(prepared.problem, "there is no home folder for the user's device folder (HOME is not set) - use --device");
    }
    const std::filesystem::path device = root_ / "data" / "zuboclock" / "device";
    std::filesystem::create_directories(device.parent_path());
    // The file stands first where the device folder belongs, then where its parent belongs. The
    // message names the device folder in both cases.
    for (const std::filesystem::path& blocker : {device, device.parent_path()}) {
        // Clears the previous round's file, which would otherwise stay in the way of the next
        // layout.
        std::filesystem::remove_all(root_ / "data");
        std::filesystem::create_directories(blocker.parent_path());
        { std::ofstream file(blocker); }
        const ScopedVariable data("XDG_DATA_HOME", (root_ / "data").c_str());
        const PreparedDevice prepared = PrepareDefaultDevice();
        EXPECT_FALSE(prepared.folder);
        EXPECT_EQ(prepared.problem, "cannot make the device folder " + device.string() + ": Not a directory - use --device");
    }
}

}  // namespace
}  // namespace zubo::runtime
