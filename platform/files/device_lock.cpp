#include "platform/files/device_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

namespace zubo::device {

namespace {

constexpr char kLockFileName[] = ".zuboclock.lock";

bool IsOwnLockFile(int fd) {
    struct stat info {};
    return fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 077) == 0;
}

// Opens the lock file inside the folder, made when missing; invalid unless it is this user's alone.
UniqueFd OpenOwnLockFile(int folder, const std::string& name) {
    // O_NONBLOCK: a FIFO planted under the name must not hold the start up.
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    UniqueFd lock(openat(folder, name.c_str(), O_RDWR | O_CREAT | kFlags, 0600));
    // A device folder this user may read but not write still has a lock file to take.
    if (!lock && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        lock = UniqueFd(openat(folder, name.c_str(), O_RDONLY | kFlags));
    }
    if (!lock || !IsOwnLockFile(lock.get())) return UniqueFd();
    return lock;
}

DeviceLock Take(UniqueFd lock) {
    if (!lock) return {};
    if (flock(lock.get(), LOCK_EX | LOCK_NB) == 0) return {DeviceLockState::Taken, std::move(lock)};
    return {errno == EWOULDBLOCK ? DeviceLockState::Held : DeviceLockState::Unusable, UniqueFd()};
}

}  // namespace

std::string DeviceIdentity(const std::string& deviceFolder) {
    struct stat info {};
    if (stat(deviceFolder.c_str(), &info) != 0) return {};
    char name[40];
    std::snprintf(name, sizeof name, "%llx-%llx", static_cast<unsigned long long>(info.st_dev),
                  static_cast<unsigned long long>(info.st_ino));
    return name;
}

DeviceLock TakeDeviceLock(const std::string& deviceFolder, const PrivateFolder& rendezvous,
                          const std::string& identity) {
    const UniqueFd device(open(deviceFolder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (device) {
        DeviceLock inDevice = Take(OpenOwnLockFile(device.get(), kLockFileName));
        if (inDevice.state != DeviceLockState::Unusable) return inDevice;
    }
    if (!rendezvous || identity.empty()) return {};
    return Take(OpenOwnLockFile(rendezvous.fd.get(), identity + ".lock"));
}

}  // namespace zubo::device
