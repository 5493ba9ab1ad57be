/*
 * Keeps one open folder as the device's root and turns device paths into host paths relative to
 * it. Root holds path, descriptor and identity together, and SetDeviceFolder replaces all three so
 * that they describe the same folder. ResolveDevicePath first cleans the path as text, then tries
 * it as spelled, and only when that fails looks up each name on disk.
 */
#include "platform/files/device_folder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/core/device_object.h"
#include "platform/files/beneath.h"
#include "platform/files/device_names.h"
#include "platform/files/single_copy_registry.h"
#include "platform/files/unique_fd.h"

namespace zubo::device {

namespace {

struct Root {
    std::string path = std::filesystem::current_path().string();
    // Until SetDeviceFolder runs, the root is the process's current folder as it was when this
    // Root was made.
    UniqueFd folder = OpenHostFolder(".");
    std::string identity;
};

Root& State() { return CurrentPart<Root>(DevicePart::DeviceFolder); }

std::vector<std::string> SplitDevicePath(std::string_view path) {
    std::vector<std::string> names;
    std::string name;
    for (char c : path) {
        if (c == '\\' || c == '/') {
            // Empty names are dropped, so leading, doubled and trailing separators change nothing.
            if (!name.empty()) names.push_back(std::move(name));
            name.clear();
        } else {
            name.push_back(c);
        }
    }
    if (!name.empty()) names.push_back(std::move(name));
    return names;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : "/") + name;
    return joined;
}

std::string IdentityOf(int folder) {
    struct stat info {};
    if (folder < 0 || fstat(folder, &info) != 0) return {};
    char name[40];
    // Two 64-bit values take at most 16 hex digits each, so with the dash and the NUL 34 of the 40
    // bytes are used.
    std::snprintf(name, sizeof name, "%llx-%llx", static_cast<unsigned long long>(info.st_dev),
                  static_cast<unsigned long long>(info.st_ino));
    return name;
}

}  // namespace

bool SetDeviceFolder(const std::string& hostFolder) {
    Root& root = State();
    root.path = std::filesystem::absolute(hostFolder).lexically_normal().string();
    while (root.path.size() > 1 && root.path.back() == '/') root.path.pop_back();
    root.folder = OpenHostFolder(root.path);
    // Saved here because the calls below may change errno before the caller reads why the open
    // failed.
    const int refusal = errno;
    root.identity = IdentityOf(root.folder.get());
    // A device is one folder: its windows are the ones other copies on the same folder must find.
    StartSingleCopyRegistry();
    errno = refusal;
    return static_cast<bool>(root.folder);
}

const std::string& DeviceFolder() { return State().path; }

int DeviceRoot() { return State().folder.get(); }

const std::string& DeviceIdentity() {
    Root& root = State();
    // The starting folder gets its identity on first demand; without an open folder it stays empty
    // and is tried again on each call.
    if (root.identity.empty()) root.identity = IdentityOf(root.folder.get());
    return root.identity;
}

std::optional<std::string> ResolveDevicePath(std::string_view devicePath) {
    if (devicePath.find('\0') != std::string_view::npos) return std::nullopt;
    std::vector<std::string> names;
    for (std::string& name : SplitDevicePath(devicePath)) {
        if (name == ".") continue;
        if (name == "..") {
            // At the top there is nothing to drop, so "..\a\b\..\c" becomes "a/c".
            if (!names.empty()) names.pop_back();
            continue;
        }
        names.push_back(std::move(name));
    }
    // Where the whole path exists as spelled, every name on it is its own host spelling: one look
    // instead of one a name.
    const int root = DeviceRoot();
    const std::string spelled = Joined(names);
    struct stat entry {};
    // The look does not follow a link in the last name, so a dangling link counts as existing.
    if (spelled.empty() || fstatat(root, spelled.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0) return spelled;
    std::vector<std::string> kept;
    for (std::string& name : names) {
        const UniqueFd folder = OpenFolderBeneath(root, Joined(kept));
        std::optional<std::string> host = folder ? FindHostEntry(folder.get(), name) : std::nullopt;
        // A name with no match stays as given, so a new file can be named: "SAVE\New.txt" beside a
        // host folder "save" gives "save/New.txt".
        kept.push_back(host ? std::move(*host) : std::move(name));
    }
    return Joined(kept);
}

}  // namespace zubo::device
