#pragma once
// Host entries named by a path below an open folder, reached through descriptors so that nothing
// swapped in on the way (a link, a renamed folder) can lead outside that folder.
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/unique_fd.h"

namespace zubo::device {

// How a path is resolved: by the kernel (openat2 with RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS),
// which hands over to our own walk for what it cannot do (no openat2, or an absolute link that
// stays inside), or by the walk alone, one openat(O_NOFOLLOW) a name, following links itself.
enum class Resolution { Kernel, Walk };

// Where a file at a path lands: its folder (an O_PATH descriptor) and its name there, which is no
// link (a link is followed; a dangling one gives the place it points to).
struct PlaceBeneath {
    UniqueFd folder;
    std::string name;
};

// The folder that the relative path names below root, every link on the way followed, none that
// leaves root; an O_PATH descriptor, invalid with errno saying why (EACCES for a way out).
UniqueFd OpenFolderBeneath(int root, std::string_view relative, Resolution how = Resolution::Kernel);

// Where a file at the relative path below root lands; empty with errno saying why (EACCES for a
// place outside root, EISDIR for a path that can only name a folder, ELOOP for too many links).
std::optional<PlaceBeneath> LocateBeneath(int root, std::string_view relative, Resolution how = Resolution::Kernel);

// Opens the regular file at the relative path below root with the open flags given (O_CREAT
// allowed), never waiting on it: opened with O_NONBLOCK, kept when fstat shows a regular file (whose
// reads and writes O_NONBLOCK does not change). Invalid otherwise, errno EISDIR for a folder and
// EINVAL for any other kind of file.
UniqueFd OpenFileBeneath(int root, std::string_view relative, int flags, Resolution how = Resolution::Kernel);

// The same for an entry of an open folder that is no link: O_NOFOLLOW, O_NONBLOCK, then fstat.
UniqueFd OpenRegularFileAt(int folder, const std::string& name, int flags);

// Makes the folder at the relative path and its missing parents below root, never through a link
// that leads out of root; false, errno saying why, when a folder cannot be made or reached.
bool MakeFoldersBeneath(int root, std::string_view relative, Resolution how = Resolution::Kernel);

// Opens a host folder itself as an O_PATH descriptor, following links as the host does.
UniqueFd OpenHostFolder(const std::string& path);

}  // namespace zubo::device
