#include "platform/files/device_lock.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "tests/platform/files/temporary_folder.h"

namespace zubo::device {
namespace {

namespace fs = std::filesystem;

class DeviceLockTest : public TemporaryFolderTest {
protected:
    void SetUp() override {
        TemporaryFolderTest::SetUp();
        fs::create_directories(Device());
        rendezvous_ = OpenPrivateFolder((root_ / "meet").string(), true);
        ASSERT_TRUE(rendezvous_);
        identity_ = DeviceIdentity(Device().string());
        ASSERT_FALSE(identity_.empty());
    }
    fs::path Device() const { return root_ / "device"; }
    DeviceLock Take() const { return TakeDeviceLock(Device().string(), rendezvous_, identity_); }

    PrivateFolder rendezvous_;
    std::string identity_;
};

TEST_F(DeviceLockTest, OneHolderAtATimeUntilItLetsGo) {
    DeviceLock first = Take();
    ASSERT_EQ(first.state, DeviceLockState::Taken);
    EXPECT_EQ(fs::status(Device() / ".zuboclock.lock").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Take().state, DeviceLockState::Held);
    // Another path to the same folder is the same device.
    fs::create_directory_symlink(Device(), root_ / "alias");
    EXPECT_EQ(DeviceIdentity((root_ / "alias").string()), identity_);
    EXPECT_EQ(TakeDeviceLock((root_ / "alias").string(), rendezvous_, identity_).state, DeviceLockState::Held);
    first = DeviceLock();
    EXPECT_EQ(Take().state, DeviceLockState::Taken);
}

TEST_F(DeviceLockTest, ALockFileThatIsNotThisUsersAloneGivesWayToOneInTheMeetingFolder) {
    const fs::path planted = Device() / ".zuboclock.lock";
    const struct Case {
        const char* what;
        std::function<void()> plant;
        bool needsRoot = false;  // to give the file to another user
    } cases[] = {
        {"a link out of the device", [&] { fs::create_symlink(root_ / "outside", planted); }},
        {"a file others may open",
         [&] {
             std::ofstream{planted};
             fs::permissions(planted, fs::perms::owner_read | fs::perms::others_read);
         }},
        {"a FIFO", [&] { mkfifo(planted.c_str(), 0600); }},
        {"a folder", [&] { fs::create_directory(planted); }},
        {"another user's file",
         [&] {
             std::ofstream{planted};
             (void)!chown(planted.c_str(), 65534, 65534);
         },
         true},
    };
    for (const Case& c : cases) {
        if (c.needsRoot && geteuid() != 0) continue;
        fs::remove_all(planted);
        fs::remove(root_ / "meet" / (identity_ + ".lock"));
        c.plant();
        const DeviceLock taken = Take();
        EXPECT_EQ(taken.state, DeviceLockState::Taken) << c.what;
        EXPECT_TRUE(fs::exists(root_ / "meet" / (identity_ + ".lock"))) << c.what;
        EXPECT_EQ(Take().state, DeviceLockState::Held) << c.what;
        EXPECT_FALSE(fs::exists(root_ / "outside")) << c.what;
    }
}

}  // namespace
}  // namespace zubo::device
