#include "platform/runtime/skins_off_reason.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/files/beneath.h"
#include "platform/files/device_folder.h"
#include "platform/files/folder_listing.h"
#include "platform/files/device_names.h"

namespace zubo::runtime {

namespace {

constexpr const char* kProgramFile = "ZuboClock.exe";
constexpr const char* kSkinChoice = "My Documents\\ZuboClock\\skins\\ZuboClockData";

// Whether the open folder or one below it holds the program file; the clock descends only into
// plain folders, never into links or hidden ones.
bool HoldsProgramFile(int folder) {
    const device::FolderListing entries = device::ListFolder(folder);
    if (!entries) return false;
    while (const dirent* entry = readdir(entries.get())) {
        const std::string name = entry->d_name;
        if (!device::IsDeviceName(name)) continue;
        // O_NOFOLLOW: a link is no plain folder.
        const device::UniqueFd below(openat(dirfd(entries.get()), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!below && name == kProgramFile) return true;
        if (below && name[0] != '.' && HoldsProgramFile(below.get())) return true;
    }
    return false;
}

bool IsFile(const std::string& devicePath) {
    const std::optional<std::string> host = device::ResolveDevicePath(devicePath);
    struct stat status {};
    return host && fstatat(device::DeviceRoot(), host->c_str(), &status, 0) == 0 && S_ISREG(status.st_mode);
}

// A skin-choice file that leads out of the device is neither read nor written: skins are off.
bool LeadsOut(const std::string& devicePath) {
    const std::optional<std::string> host = device::ResolveDevicePath(devicePath);
    struct stat status {};
    if (!host || fstatat(device::DeviceRoot(), host->c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(status.st_mode)) {
        return false;
    }
    return !device::LocateBeneath(device::DeviceRoot(), *host) && errno == EACCES;
}

}  // namespace

std::optional<std::string> SkinsOffReason() {
    if (LeadsOut(kSkinChoice)) return "skins are off: " + std::string(kSkinChoice) + " leads out of the device";
    // The usual places first: a walk of a big "My Documents" would cost as much as the clock's own.
    if (IsFile("My Documents\\ZuboClock\\" + std::string(kProgramFile))) return std::nullopt;
    if (IsFile(kSkinChoice)) return std::nullopt;
    const std::optional<std::string> documents = device::ResolveDevicePath("My Documents");
    const device::UniqueFd folder = documents ? device::OpenFolderBeneath(device::DeviceRoot(), *documents) : device::UniqueFd();
    if (folder && HoldsProgramFile(folder.get())) return std::nullopt;
    return "skins are off: no " + std::string(kProgramFile) + " below \"My Documents\" in " + device::DeviceFolder();
}

}  // namespace zubo::runtime
