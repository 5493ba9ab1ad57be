#include "platform/runtime/skins_off_reason.h"

#include <filesystem>
#include <system_error>

#include "platform/files/device_folder.h"
#include "platform/files/device_names.h"

namespace zubo::runtime {

namespace {

namespace fs = std::filesystem;

constexpr const char* kProgramFile = "ZuboClock.exe";

// Whether the folder or one below it holds the program file; the clock descends only into plain
// folders, never into links or hidden ones.
bool HoldsProgramFile(const fs::path& folder) {
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!device::IsDeviceName(name)) continue;
        const bool plainFolder = !it->is_symlink(error) && it->is_directory(error) && name[0] != '.';
        if (plainFolder ? HoldsProgramFile(it->path()) : name == kProgramFile) return true;
    }
    return false;
}

bool IsFile(const std::string& devicePath) {
    std::error_code error;
    const std::optional<std::string> host = device::ResolveDevicePath(devicePath);
    return host && fs::is_regular_file(*host, error);
}

}  // namespace

std::optional<std::string> SkinsOffReason() {
    // The usual places first: a walk of a big "My Documents" would cost as much as the clock's own.
    if (IsFile("My Documents\\ZuboClock\\" + std::string(kProgramFile))) return std::nullopt;
    if (IsFile("My Documents\\ZuboClock\\skins\\ZuboClockData")) return std::nullopt;
    const std::optional<std::string> documents = device::ResolveDevicePath("My Documents");
    if (documents && HoldsProgramFile(*documents)) return std::nullopt;
    return "skins are off: no " + std::string(kProgramFile) + " below \"My Documents\" in " + device::DeviceFolder();
}

}  // namespace zubo::runtime
