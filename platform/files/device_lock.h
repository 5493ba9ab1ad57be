#pragma once
// Taking the device: of the copies of the program on one device folder, the one that holds the
// device's lock is the first copy. The kernel lets go of the lock when that process ends, however
// it ends, and of copies that try at the same moment exactly one takes it.
#include <string>

#include "platform/files/private_folder.h"
#include "platform/files/unique_fd.h"

namespace zubo::device {

// A name for the device folder itself (its file system and inode), the same through every path
// that leads to it; empty when the folder cannot be read.
std::string DeviceIdentity(const std::string& deviceFolder);

enum class DeviceLockState { Taken, Held, Unusable };

struct DeviceLock {
    DeviceLockState state = DeviceLockState::Unusable;
    UniqueFd lock;  // open while Taken; closing it lets go of the device
};

// Takes the device without waiting, with an flock on ".zuboclock.lock" in the device folder (made
// with mode 0600 when missing). Where that file cannot be trusted to be this user's alone (a link,
// another user's file, one that others may open, a folder without one that this user cannot write),
// the lock is "IDENTITY.lock" in the rendezvous folder instead. Held when another process holds it;
// Unusable when neither file can be locked.
DeviceLock TakeDeviceLock(const std::string& deviceFolder, const PrivateFolder& rendezvous,
                          const std::string& identity);

}  // namespace zubo::device
