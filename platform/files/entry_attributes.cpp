#include "platform/files/entry_attributes.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/api/files.h"

namespace zubo::device {

namespace {

// Seconds between 1601-01-01 and 1970-01-01.
constexpr std::uint64_t kEpochDifference = 11644473600ull;

// Judged from the permission bits alone, so that a file marked read-only reads so also for root.
bool UserCanWrite(const struct stat& status) {
    if (status.st_uid == geteuid()) return (status.st_mode & S_IWUSR) != 0;
    if (status.st_gid == getegid()) return (status.st_mode & S_IWGRP) != 0;
    return (status.st_mode & S_IWOTH) != 0;
}

DWORD FileAttributes(const struct stat& status) {
    DWORD attributes = FILE_ATTRIBUTE_ARCHIVE;
    if (!UserCanWrite(status)) attributes |= FILE_ATTRIBUTE_READONLY;
    if (!S_ISREG(status.st_mode)) attributes |= FILE_ATTRIBUTE_SYSTEM;
    return attributes;
}

}  // namespace

EntryDetails DetailsOfEntry(const std::string& hostPath, const std::string& name) {
    EntryDetails details;
    struct stat own {};
    if (lstat(hostPath.c_str(), &own) != 0) return details;
    const bool link = S_ISLNK(own.st_mode);
    struct stat target = own;
    const bool reachable = !link || stat(hostPath.c_str(), &target) == 0;
    if (reachable && S_ISDIR(target.st_mode)) {
        details.attributes = FILE_ATTRIBUTE_DIRECTORY;
    } else {
        details.attributes = FileAttributes(target);
        details.size = S_ISREG(target.st_mode) ? static_cast<std::uint64_t>(target.st_size) : 0;
    }
    if (link) details.attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
    if (!name.empty() && name[0] == '.') details.attributes |= FILE_ATTRIBUTE_HIDDEN;
    const auto seconds = static_cast<std::uint64_t>(target.st_mtim.tv_sec) + kEpochDifference;
    details.writeTime = seconds * 10000000ull + static_cast<std::uint64_t>(target.st_mtim.tv_nsec) / 100;
    return details;
}

}  // namespace zubo::device
