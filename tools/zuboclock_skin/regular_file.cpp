#include "tools/zuboclock_skin/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace zubo::skins {

RegularFile OpenRegularFile(const std::string& path, std::string* problem) {
    RegularFile file;
    device::UniqueFd fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (!fd || fstat(fd.get(), &status) != 0) {
        *problem = "missing or unreadable";
        return file;
    }
    // The type is that of the file opened, so nothing put in its place after a look by name counts.
    if (!S_ISREG(status.st_mode)) {
        *problem = "not a regular file";
        return file;
    }
    const int flags = fcntl(fd.get(), F_GETFL);
    if (flags < 0 || fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        *problem = "missing or unreadable";
        return file;
    }
    file.fd = std::move(fd);
    file.size = status.st_size;
    return file;
}

bool ReadRegularFile(const std::string& path, off_t most, std::string& bytes, std::string* problem) {
    const RegularFile file = OpenRegularFile(path, problem);
    if (!file.fd) return false;
    if (file.size > most) {
        *problem = "the file is " + std::to_string(file.size) + " bytes long; at most " + std::to_string(most) + " are read";
        return false;
    }
    bytes.clear();
    char chunk[65536];
    for (;;) {
        const ssize_t got = read(file.fd.get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            *problem = "missing or unreadable";
            return false;
        }
        if (got == 0) return true;
        bytes.append(chunk, static_cast<std::size_t>(got));
        // A file that grows while it is read stops at the bound all the same.
        if (static_cast<off_t>(bytes.size()) > most) {
            *problem = "the file is longer than the " + std::to_string(most) + " bytes that are read";
            return false;
        }
    }
}

}  // namespace zubo::skins
