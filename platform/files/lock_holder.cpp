/*
 * Finds the lock's line in /proc/locks by the file's device and inode numbers, then answers with
 * the owner of the holder's /proc entry.
 */
#include "platform/files/lock_holder.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace zubo::device {

std::optional<uid_t> FlockHolderUser(int fd) {
    struct stat file {};
    if (fstat(fd, &file) != 0) return std::nullopt;
    char place[64];
    // Device 253:1 with inode 5678 gives "fd:01:5678": the device in hex, the inode in decimal, as
    // the list spells them.
    std::snprintf(place, sizeof place, "%02x:%02x:%llu", major(file.st_dev), minor(file.st_dev),
                  static_cast<unsigned long long>(file.st_ino));
    // "1: FLOCK  ADVISORY  WRITE 1234 fd:01:5678 0 EOF"; a waiter's line has "->" after the number.
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        std::istringstream words(line);
        std::string number, kind, advisory, access, where;
        long pid = 0;
        // On a waiter's line "->" lands in kind, so it is skipped here.
        if (!(words >> number >> kind) || kind != "FLOCK") continue;
        if (!(words >> advisory >> access >> pid >> where) || where != place || pid <= 0) continue;
        struct stat holder {};
        if (stat(("/proc/" + std::to_string(pid)).c_str(), &holder) != 0) return std::nullopt;
        return holder.st_uid;
    }
    return std::nullopt;
}

}  // namespace zubo::device
