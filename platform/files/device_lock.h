#pragma once
// Taking the device: of the copies of the program on one device folder, the one that holds the
// device's locks is the first copy. The kernel lets go of a lock when that process ends, however
// it ends, and of copies that try at the same moment exactly one takes it.
#include <string>

#include "platform/files/private_folder.h"
#include "platform/files/unique_fd.h"

namespace zubo::device {

// Taken: this process is the first copy. Held: a copy of this user's meeting folder holds the
// device (or one holds the folder and no meeting folder can be had), to be reached there.
// HeldElsewhere: the device folder is held, but not from this meeting folder, so its holder cannot
// be reached from here (a copy started with another XDG_RUNTIME_DIR or TMPDIR). Unusable: no lock
// can be taken at all.
enum class DeviceLockState { Taken, Held, HeldElsewhere, Unusable };

struct DeviceLock {
    DeviceLockState state = DeviceLockState::Unusable;
    UniqueFd meeting;  // held while Taken; closing both lets go of the device
    UniqueFd folder;
};

// Takes the device without waiting: an flock on "IDENTITY.lock" in the meeting folder, where only
// this user can reach, then one on the device folder's own descriptor (deviceRoot, reopened for
// reading), which no file in the device can stand in for, and which copies of every meeting folder
// meet at. A folder lock held by another user's process is no copy of this user's and is passed
// over; a folder this user may not read is kept by the meeting lock alone.
DeviceLock TakeDeviceLock(int deviceRoot, const PrivateFolder& rendezvous, const std::string& identity);

}  // namespace zubo::device
