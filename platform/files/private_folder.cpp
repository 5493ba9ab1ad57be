/*
 * Opens a folder first and checks it through its descriptor, so the folder checked is the one
 * handed back. The meeting place is sought in the runtime folder, then in the temporary one, under
 * the same check.
 */
#include "platform/files/private_folder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace zubo::device {

namespace {

bool IsPrivate(const struct stat& info) {
    // Mode 0700 passes; 0750 leaves 050 under the mask and fails.
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 077) == 0;
}

std::string TemporaryFolder() {
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    return error ? "/tmp" : temporary.string();
}

}  // namespace

PrivateFolder OpenPrivateFolder(const std::string& path, bool create) {
    // A folder that exists already is no failure: the check below judges it like a new one.
    if (create && mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return {};
    // O_NOFOLLOW: a link planted under the folder's name is refused, not followed.
    UniqueFd folder(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    if (!folder || fstat(folder.get(), &info) != 0 || !IsPrivate(info)) return {};
    return PrivateFolder{std::move(folder), path};
}

PrivateFolder OpenRendezvousFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // The runtime folder itself is never made here, only checked.
    if (runtime && runtime[0] == '/' && OpenPrivateFolder(runtime, false)) {
        if (PrivateFolder folder = OpenPrivateFolder(std::string(runtime) + "/zuboclock", true)) return folder;
    }
    return OpenPrivateFolder(TemporaryFolder() + "/zuboclock-" + std::to_string(geteuid()), true);
}

}  // namespace zubo::device
