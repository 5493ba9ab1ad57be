#include "platform/files/device_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/files/lock_holder.h"

namespace zubo::device {

namespace {

enum class Locked { Yes, Held, Failed };

Locked Lock(int fd) {
    if (fd < 0) return Locked::Failed;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return Locked::Yes;
    return errno == EWOULDBLOCK ? Locked::Held : Locked::Failed;
}

bool IsOwnLockFile(int fd) {
    struct stat info {};
    return fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 077) == 0;
}

// The meeting folder's lock file for the device, made when missing; invalid unless it is this user's alone.
UniqueFd OpenMeetingLock(const PrivateFolder& rendezvous, const std::string& identity) {
    if (!rendezvous || identity.empty()) return UniqueFd();
    // O_NONBLOCK: nothing under the name may hold the start up.
    UniqueFd lock(openat(rendezvous.fd.get(), (identity + ".lock").c_str(),
                         O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
    if (!lock || !IsOwnLockFile(lock.get())) return UniqueFd();
    return lock;
}

}  // namespace

DeviceLock TakeDeviceLock(int deviceRoot, const PrivateFolder& rendezvous, const std::string& identity) {
    DeviceLock lock;
    lock.meeting = OpenMeetingLock(rendezvous, identity);
    const Locked meeting = Lock(lock.meeting.get());
    if (meeting == Locked::Held) return {DeviceLockState::Held, UniqueFd(), UniqueFd()};
    if (meeting == Locked::Failed) lock.meeting = UniqueFd();
    lock.folder = UniqueFd(deviceRoot < 0 ? -1 : openat(deviceRoot, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const Locked folder = Lock(lock.folder.get());
    if (folder == Locked::Held) {
        const std::optional<uid_t> holder = FlockHolderUser(lock.folder.get());
        lock.folder = UniqueFd();
        // Another user's hold on a folder it shares with us is no copy of ours: it must not keep
        // our clock from running.
        const bool otherUser = holder && *holder != geteuid();
        if (!otherUser || !lock.meeting) {
            const bool reachable = !lock.meeting;
            return {reachable ? DeviceLockState::Held : DeviceLockState::HeldElsewhere, UniqueFd(), UniqueFd()};
        }
    } else if (folder == Locked::Failed) {
        lock.folder = UniqueFd();
    }
    lock.state = lock.meeting || lock.folder ? DeviceLockState::Taken : DeviceLockState::Unusable;
    return lock;
}

}  // namespace zubo::device
