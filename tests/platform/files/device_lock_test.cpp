/*
 * Checks who obtains the lock on a device folder and what a refused attempt reports.
 * TakeDeviceLock works from an open descriptor of the folder, a private meeting folder and a key,
 * and the DeviceLock it returns is the hold: it lasts as long as that object. A bare Take() inside
 * an expectation therefore gives back at once whatever it got, while a named lock keeps the folder
 * held for the following lines. The tests vary the meeting folder, the user and the files lying
 * about to see which of them matter.
 */
#include "platform/files/device_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/files/beneath.h"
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
        root = OpenHostFolder(Device().string());
        ASSERT_TRUE(root);
    }
    fs::path Device() const { return root_ / "device"; }
    DeviceLock Take(const PrivateFolder& meeting) const { return TakeDeviceLock(root.get(), meeting, "dev-ino"); }
    DeviceLock Take() const { return Take(rendezvous_); }

    PrivateFolder rendezvous_;
    UniqueFd root;
};

TEST_F(DeviceLockTest, OneHolderAtATimeWhateverHappensToTheFilesInTheDevice) {
    DeviceLock first = Take();
    ASSERT_EQ(first.state, DeviceLockState::Taken);
    // Held is reported even to the same process using the same folder descriptor, so the lock also
    // works between two attempts within one program.
    EXPECT_EQ(Take().state, DeviceLockState::Held);
    // Nothing in the device stands for the lock: planting, changing or removing files there, or the
    // folder's permissions, changes nothing.
    EXPECT_TRUE(fs::is_empty(Device()));
    std::ofstream(Device() / ".zuboclock.lock") << "planted";
    fs::permissions(Device() / ".zuboclock.lock", fs::perms::all);
    EXPECT_EQ(Take().state, DeviceLockState::Held);
    fs::remove(Device() / ".zuboclock.lock");
    // Without write permission on the folder the attempt must still see the holder, so finding it
    // cannot depend on creating anything there.
    fs::permissions(Device(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(Take().state, DeviceLockState::Held);
    fs::permissions(Device(), fs::perms::owner_all);
    // Another path to the same folder is the same device.
    fs::create_directory_symlink(Device(), root_ / "alias");
    const UniqueFd alias = OpenHostFolder((root_ / "alias").string());
    EXPECT_EQ(TakeDeviceLock(alias.get(), rendezvous_, "dev-ino").state, DeviceLockState::Held);
    // Assigning an empty lock gives up the hold, and the next attempt succeeds.
    first = DeviceLock();
    EXPECT_EQ(Take().state, DeviceLockState::Taken);
}

TEST_F(DeviceLockTest, AHolderOfAnotherMeetingFolderIsHeldElsewhere) {
    const PrivateFolder other = OpenPrivateFolder((root_ / "other meeting").string(), true);
    ASSERT_TRUE(other);
    const DeviceLock first = Take(other);
    ASSERT_EQ(first.state, DeviceLockState::Taken);
    // Both attempts are on the same folder but meet in different places, so the holder is noticed
    // through the folder and not through this meeting folder.
    EXPECT_EQ(Take().state, DeviceLockState::HeldElsewhere);
    // Without a meeting folder at all, the holder is to be looked for and not found.
    EXPECT_EQ(Take(PrivateFolder{}).state, DeviceLockState::Held);
    // The meeting folder's own lock was let go again: its next start finds the same.
    EXPECT_EQ(Take().state, DeviceLockState::HeldElsewhere);
}

TEST_F(DeviceLockTest, AnotherUsersHoldOnTheFolderIsNoCopyOfOurs) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to hold the folder as another user (nobody)";
    // The other user has to pass through root_ to reach the device folder, which takes execute
    // permission for others.
    fs::permissions(root_, fs::perms::owner_all | fs::perms::others_exec);
    fs::permissions(Device(), fs::perms::all);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t other = fork();
    if (other == 0) {
        // The group is changed first, because after setuid the process no longer has the right to
        // change it.
        const int folder = (setgid(65534) == 0 && setuid(65534) == 0) ? open(Device().c_str(), O_RDONLY | O_DIRECTORY) : -1;
        const char held = folder >= 0 && flock(folder, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
        (void)!write(ready[1], &held, 1);
        // Keeps the child alive, and with it the descriptor that carries the flock, until the
        // parent kills it.
        pause();
        _exit(0);
    }
    // With the parent's write end closed, a child that dies early makes the read below end instead
    // of block.
    close(ready[1]);
    char held = 0;
    // Waits for the child's report, so that Take cannot run before the other user's lock is in
    // place.
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    close(ready[0]);
    EXPECT_EQ(held, 'y');
    const DeviceLock taken = Take();
    EXPECT_EQ(taken.state, DeviceLockState::Taken);
    EXPECT_EQ(Take().state, DeviceLockState::Held);
    kill(other, SIGKILL);
    waitpid(other, nullptr, 0);
}

TEST_F(DeviceLockTest, AMeetingLockFileThatIsNotThisUsersAloneIsRefused) {
    // Planted where only this user can write, yet: the lock is kept by the folder alone then.
    const fs::path planted = root_ / "meet" / "dev-ino.lock";
    // The unary plus turns each lambda into a plain function pointer; without it the three would
    // have different types and could not share one list.
    for (const auto& plant : {+[](const fs::path& file) { mkfifo(file.c_str(), 0600); },
                              +[](const fs::path& file) { fs::create_symlink("/tmp", file); },
                              +[](const fs::path& file) {
                                  std::ofstream{file};
                                  fs::permissions(file, fs::perms::all);
                              }}) {
        fs::remove_all(planted);
        plant(planted);
        const DeviceLock taken = Take();
        EXPECT_EQ(taken.state, DeviceLockState::Taken);
        // The lock is taken, but without a meeting part, since the planted file was not accepted.
        // The next attempt still finds Held, so the folder alone is enough to keep others out.
        EXPECT_FALSE(taken.meeting);
        EXPECT_EQ(Take().state, DeviceLockState::Held);
    }
}

}  // namespace
}  // namespace zubo::device
