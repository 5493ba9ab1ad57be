#pragma once
// Who holds an flock: the kernel lists the holders of every lock in /proc/locks.
#include <sys/types.h>

#include <optional>

namespace zubo::device {

// The user that the process holding an flock on the file open at fd runs as; empty when the
// kernel's list does not say (no such lock, or a holder this process cannot see).
std::optional<uid_t> FlockHolderUser(int fd);

}  // namespace zubo::device
