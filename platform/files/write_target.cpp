/*
 * Follows a write path link by link to the place it lands, and gives that place back only when it
 * lies inside a root folder. realpath needs an existing file, so the last name is handled apart:
 * its folder is resolved first, then the name is looked at and, if it is a link, its text becomes
 * the path for the next round. ResolveDeviceWritePath applies this to device paths, and
 * MakeFoldersWithin repeats it for each folder level. Failures come back as an empty result or
 * false, with the reason in errno.
 */
#include "platform/files/write_target.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/files/device_folder.h"

namespace zubo::device {

namespace {

namespace fs = std::filesystem;

// As many links as the host's own path resolution follows before it gives up.
constexpr int kMostLinks = 40;

std::optional<std::string> RealPath(const std::string& path) {
    const std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
    if (!real) return std::nullopt;
    return std::string(real.get());
}

bool Inside(const std::string& path, const std::string& root) {
    if (root == "/") return true;
    // The check for a separator keeps /data/dev2 from counting as inside /data/dev.
    return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/');
}

std::optional<std::string> Refused(int error) {
    errno = error;
    return std::nullopt;
}

std::optional<std::string> LinkText(const std::string& link) {
    std::string text(PATH_MAX, '\0');
    const ssize_t length = readlink(link.c_str(), text.data(), text.size());
    if (length < 0) return std::nullopt;
    // readlink writes no terminator, so only the length it returns marks the end of the text.
    text.resize(static_cast<std::size_t>(length));
    return text;
}

}  // namespace

std::optional<std::string> WriteTargetWithin(const std::string& root, const std::string& hostPath) {
    const std::optional<std::string> realRoot = RealPath(root);
    if (!realRoot) return std::nullopt;
    fs::path path = fs::absolute(hostPath);
    // Each round follows one link in the last name. With 41 rounds, a chain of 40 links still gets
    // the round that returns its end; a 41st link ends in ELOOP.
    for (int link = 0; link <= kMostLinks; ++link) {
        const std::string name = path.filename().string();
        if (name.empty() || name == "." || name == "..") {
            // Names a folder, never a link: it is where it resolves to.
            const std::optional<std::string> real = RealPath(path.string());
            if (!real) return std::nullopt;
            return Inside(*real, *realRoot) ? real : Refused(EACCES);
        }
        const std::optional<std::string> folder = RealPath(path.parent_path().string());
        if (!folder) return std::nullopt;
        if (!Inside(*folder, *realRoot)) return Refused(EACCES);
        const std::string candidate = (fs::path(*folder) / name).string();
        struct stat status {};
        // lstat looks at the name itself, where stat would already have followed a link.
        if (lstat(candidate.c_str(), &status) != 0) {
            // A missing last name is a good answer, since the write may be about to create it.
            if (errno == ENOENT) return candidate;
            return std::nullopt;
        }
        if (!S_ISLNK(status.st_mode)) return candidate;
        const std::optional<std::string> target = LinkText(candidate);
        if (!target) return std::nullopt;
        path = fs::path(*folder) / *target;  // an absolute target replaces the folder
    }
    return Refused(ELOOP);
}

std::optional<std::string> ResolveDeviceWritePath(std::string_view devicePath) {
    const std::optional<std::string> host = ResolveDevicePath(devicePath);
    if (!host) return Refused(ENOENT);
    return WriteTargetWithin(DeviceFolder(), *host);
}

bool MakeFoldersWithin(const std::string& root, const std::string& folder) {
    fs::path reached = root;
    for (const fs::path& name : fs::path(folder).lexically_relative(root)) {
        if (name == ".") continue;
        reached /= name;
        // Each level is resolved anew, because a folder that already exists may be a link and the
        // levels below must be made behind it.
        const std::optional<std::string> target = WriteTargetWithin(root, reached.string());
        if (!target) return false;
        // EEXIST is accepted because the name may already be there; the stat below then tells a
        // folder from a file.
        if (mkdir(target->c_str(), 0777) != 0 && errno != EEXIST) return false;
        struct stat status {};
        if (stat(target->c_str(), &status) != 0) return false;
        if (!S_ISDIR(status.st_mode)) {
            errno = ENOTDIR;
            return false;
        }
    }
    return true;
}

}  // namespace zubo::device
