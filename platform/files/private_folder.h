#pragma once
// Host folders that only this user can reach: where copies of the program on one device meet.
#include <string>

#include "platform/files/unique_fd.h"

namespace zubo::device {

struct PrivateFolder {
    UniqueFd fd;       // the folder, open, so that nothing can swap it after it was checked
    std::string path;

    explicit operator bool() const { return static_cast<bool>(fd); }
};

// Opens the folder at path (made with mode 0700 when missing and create is set) and keeps it only
// when it is a real folder, not a link, owned by the effective user, with no access for the group
// or others. Invalid otherwise.
PrivateFolder OpenPrivateFolder(const std::string& path, bool create);

// This user's meeting place for copies of the program: "zuboclock" in $XDG_RUNTIME_DIR when that is
// private, else "zuboclock-UID" in the temporary folder; made when missing. Invalid when neither is
// private (another user made it first).
PrivateFolder OpenRendezvousFolder();

}  // namespace zubo::device
