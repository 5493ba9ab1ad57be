#pragma once
// The skin tool's own reads of host files: opened without waiting, and only when they are regular
// files, so that a FIFO or a device in place of a picture never holds the tool up.
#include <sys/types.h>

#include <string>

#include "platform/files/unique_fd.h"

namespace zubo::skins {

struct RegularFile {
    device::UniqueFd fd;  // open for reading, blocking again; empty when refused
    off_t size = 0;
};

// Opens path for reading (O_NONBLOCK, so that opening a FIFO does not wait for a writer, cleared
// again once open) and keeps it only when the opened file is a regular one; otherwise an empty fd
// and the reason in problem: "missing or unreadable" or "not a regular file".
RegularFile OpenRegularFile(const std::string& path, std::string* problem);

// The whole of a regular file of at most `most` bytes; false with the reason in problem otherwise.
bool ReadRegularFile(const std::string& path, off_t most, std::string& bytes, std::string* problem);

}  // namespace zubo::skins
