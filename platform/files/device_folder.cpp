#include "platform/files/device_folder.h"

#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "platform/core/device_object.h"
#include "platform/files/device_names.h"
#include "platform/files/single_copy_registry.h"

namespace zubo::device {

namespace {

struct RootFolder {
    std::string folder = std::filesystem::current_path().string();
};

std::string& Folder() { return CurrentPart<RootFolder>(DevicePart::DeviceFolder).folder; }

std::vector<std::string> SplitDevicePath(std::string_view path) {
    std::vector<std::string> names;
    std::string name;
    for (char c : path) {
        if (c == '\\' || c == '/') {
            if (!name.empty()) names.push_back(std::move(name));
            name.clear();
        } else {
            name.push_back(c);
        }
    }
    if (!name.empty()) names.push_back(std::move(name));
    return names;
}

std::string JoinedHostPath(const std::vector<std::string>& names) {
    std::string host = Folder();
    for (const std::string& name : names) host += "/" + name;
    return host;
}

// The host's own spelling of a device name inside hostFolder, or the name as given for a new entry.
std::string HostNameOf(const std::string& hostFolder, std::string name) {
    std::optional<std::string> entry = FindHostEntry(hostFolder, name);
    return entry ? std::move(*entry) : std::move(name);
}

}  // namespace

void SetDeviceFolder(const std::string& hostFolder) {
    Folder() = std::filesystem::absolute(hostFolder).lexically_normal().string();
    while (Folder().size() > 1 && Folder().back() == '/') Folder().pop_back();
    // A device is one folder: its windows are the ones other copies on the same folder must find.
    StartSingleCopyRegistry();
}

const std::string& DeviceFolder() { return Folder(); }

std::optional<std::string> ResolveDevicePath(std::string_view devicePath) {
    if (devicePath.find('\0') != std::string_view::npos) return std::nullopt;
    std::vector<std::string> names;
    for (std::string& name : SplitDevicePath(devicePath)) {
        if (name == ".") continue;
        if (name == "..") {
            if (!names.empty()) names.pop_back();
            continue;
        }
        names.push_back(std::move(name));
    }
    // Where the whole path exists as spelled, every name on it is its own host spelling: one look
    // instead of one a name.
    const std::string spelled = JoinedHostPath(names);
    struct stat entry {};
    if (lstat(spelled.c_str(), &entry) == 0) return spelled;
    std::vector<std::string> kept;
    for (std::string& name : names) kept.push_back(HostNameOf(JoinedHostPath(kept), std::move(name)));
    return JoinedHostPath(kept);
}

}  // namespace zubo::device
