#pragma once
// Reading the entries of a folder held open by a descriptor.
#include <dirent.h>
#include <fcntl.h>

#include <memory>

#include "platform/files/unique_fd.h"

namespace zubo::device {

struct FolderCloser {
    void operator()(DIR* folder) const { closedir(folder); }
};
using FolderListing = std::unique_ptr<DIR, FolderCloser>;

// The entries of the open folder (any descriptor of it, O_PATH too), read through a descriptor of
// its own; null when it cannot be read.
inline FolderListing ListFolder(int folder) {
    UniqueFd readable(openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!readable) return nullptr;
    FolderListing listing(fdopendir(readable.get()));
    if (listing) readable.release();
    return listing;
}

}  // namespace zubo::device
