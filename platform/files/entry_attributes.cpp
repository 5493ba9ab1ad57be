#include "platform/files/entry_attributes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/api/files.h"

namespace zubo::device {

namespace {

// Seconds between 1601-01-01 and 1970-01-01.
constexpr std::uint64_t kEpochDifference = 11644473600ull;

// Judged from the permission bits alone, so that a file marked read-only reads so also for root.
bool UserCanWrite(const struct stat& status, const EntryOwner& owner) {
    if (status.st_uid == owner.user) return (status.st_mode & S_IWUSR) != 0;
    if (status.st_gid == owner.group) return (status.st_mode & S_IWGRP) != 0;
    return (status.st_mode & S_IWOTH) != 0;
}

DWORD FileAttributes(const struct stat& status, const EntryOwner& owner) {
    DWORD attributes = FILE_ATTRIBUTE_ARCHIVE;
    if (!UserCanWrite(status, owner)) attributes |= FILE_ATTRIBUTE_READONLY;
    if (!S_ISREG(status.st_mode)) attributes |= FILE_ATTRIBUTE_SYSTEM;
    return attributes;
}

// The entry itself and, for a link, what it leads to (the link itself when that is gone).
bool LookAt(int folderFd, const char* name, bool listedAsLink, struct stat& target, bool& link) {
    // A listed link needs only the look through it; the link's own status serves when it dangles.
    if (listedAsLink && fstatat(folderFd, name, &target, 0) == 0) {
        link = true;
        return true;
    }
    if (fstatat(folderFd, name, &target, AT_SYMLINK_NOFOLLOW) != 0) return false;
    link = S_ISLNK(target.st_mode);
    if (link) {
        struct stat through {};
        if (fstatat(folderFd, name, &through, 0) == 0) target = through;
    }
    return true;
}

}  // namespace

EntryOwner EntryOwner::Current() { return {static_cast<unsigned>(geteuid()), static_cast<unsigned>(getegid())}; }

EntryDetails DetailsOfEntry(int folderFd, const std::string& name, bool listedAsLink, const EntryOwner& owner) {
    EntryDetails details;
    struct stat target {};
    bool link = false;
    if (!LookAt(folderFd, name.c_str(), listedAsLink, target, link)) return details;
    if (S_ISDIR(target.st_mode)) {
        details.attributes = FILE_ATTRIBUTE_DIRECTORY;
    } else {
        details.attributes = FileAttributes(target, owner);
        details.size = S_ISREG(target.st_mode) ? static_cast<std::uint64_t>(target.st_size) : 0;
    }
    if (link) details.attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
    if (!name.empty() && name[0] == '.') details.attributes |= FILE_ATTRIBUTE_HIDDEN;
    const auto seconds = static_cast<std::uint64_t>(target.st_mtim.tv_sec) + kEpochDifference;
    details.writeTime = seconds * 10000000ull + static_cast<std::uint64_t>(target.st_mtim.tv_nsec) / 100;
    return details;
}

}  // namespace zubo::device
