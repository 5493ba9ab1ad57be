// Hostile folder trees under "My Documents": the real clock starts on a tree built from the fuzz
// bytes, and the folder its program-file search found and the skins it listed must be those that
// a plain walk of the host tree gives: name order, depth first, only plain folders entered (never
// a link or a hidden folder), device names matched without regard to case, nothing whose path
// does not fit the clock's 512-byte buffers.
//
// Input: two bytes an entry (fuzz/device_tree_input.h): what to make (a folder to go into, a file,
// a step back up, a link to the folder above, to itself, to "My Documents" or to a name beside it,
// which may be missing), and its name from a small list of names that matter to the clock.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "clock/clock_app.h"
#include "fuzz/device_tree_input.h"
#include "fuzz/fuzz_device.h"

namespace {

namespace fs = std::filesystem;
using zubo::fuzz::Require;

constexpr std::size_t kPathBuffer = 512;
constexpr std::size_t kDeepest = 8;

using namespace zubo::fuzz::tree;

// Makes the tree in root (the host's "My Documents") from the entries in the input.
void BuildTree(const fs::path& root, const std::uint8_t* data, std::size_t size) {
    std::vector<fs::path> folders{root};
    std::error_code error;
    for (std::size_t at = 0; at + 1 < size; at += 2) {
        const fs::path here = folders.back();
        const std::string name = kNames[data[at + 1] % kNameCount].text;
        const fs::path entry = here / name;
        const bool exists = fs::exists(fs::symlink_status(entry, error));
        switch (data[at] % 8) {
            case kFolder:
            case kFolder + 1:
                fs::create_directory(entry, error);
                if (folders.size() < kDeepest && fs::is_directory(fs::symlink_status(entry, error))) folders.push_back(entry);
                break;
            case kFile:
                if (!exists) std::ofstream(entry) << "1";
                break;
            case kUp:
                if (folders.size() > 1) folders.pop_back();
                break;
            case kLinkUp:
                if (!exists) fs::create_directory_symlink("..", entry, error);
                break;
            case kLinkSelf:
                if (!exists) fs::create_directory_symlink(".", entry, error);
                break;
            case kLinkRoot: {
                fs::path up;
                for (std::size_t k = 1; k < folders.size(); ++k) up /= "..";
                if (!exists) fs::create_directory_symlink(up.empty() ? fs::path(".") : up, entry, error);
                break;
            }
            default:
                if (!exists) fs::create_symlink(kNames[data[at] / 8 % kNameCount].text, entry, error);
                break;
        }
    }
}

std::string Lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
}

bool IsDeviceName(const std::string& name) {
    for (const Name& known : kNames) {
        if (name == known.text) return known.deviceName;
    }
    return true;
}

// The device names in host folder, in byte order.
std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (IsDeviceName(name)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool IsPlainFolder(const fs::path& folder, const std::string& name) {
    std::error_code error;
    return name[0] != '.' && fs::is_directory(fs::symlink_status(folder / name, error));
}

// The host entry a device name stands for in folder: the same spelling, else the first in byte
// order that differs only in case.
fs::path Resolved(const fs::path& folder, const std::string& name) {
    std::error_code error;
    if (fs::exists(fs::symlink_status(folder / name, error))) return folder / name;
    for (const std::string& entry : Listing(folder)) {
        if (Lowered(entry) == Lowered(name)) return folder / entry;
    }
    return folder / name;
}

fs::path ResolvedPath(const fs::path& device, const std::string& devicePath) {
    fs::path host = device;
    for (std::size_t start = 0; start <= devicePath.size();) {
        const std::size_t end = std::min(devicePath.find('\\', start), devicePath.size());
        host = Resolved(host, devicePath.substr(start, end - start));
        start = end + 1;
    }
    return host;
}

// The first folder, depth first in name order, that holds an entry named "ZuboClock.exe" which is
// not a plain folder.
std::optional<std::string> FolderOfProgram(const std::string& devicePath, const fs::path& host) {
    if (devicePath.size() + std::string("\\*").size() >= kPathBuffer) return std::nullopt;
    for (const std::string& name : Listing(host)) {
        if (IsPlainFolder(host, name)) {
            const std::string inner = devicePath + "\\" + name;
            if (inner.size() >= kPathBuffer) continue;
            if (std::optional<std::string> found = FolderOfProgram(inner, host / name)) return found;
        } else if (name == "ZuboClock.exe") {
            return devicePath;
        }
    }
    return std::nullopt;
}

// The skin paths of the clock in folder, sorted, or nothing when its skins are off.
std::optional<std::vector<std::string>> SkinList(const fs::path& device, const std::string& folder) {
    std::error_code error;
    const std::string choice = folder + "\\skins\\ZuboClockData";
    if (choice.size() >= kPathBuffer || !fs::is_regular_file(ResolvedPath(device, choice), error)) return std::nullopt;
    std::vector<std::string> skins;
    const fs::path host = ResolvedPath(device, folder + "\\skins");
    for (const std::string& name : Listing(host)) {
        if (IsPlainFolder(host, name)) skins.push_back(folder + "\\skins\\" + name);
    }
    std::sort(skins.begin(), skins.end());
    return skins;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const zubo::fuzz::FuzzDevice device;
    const fs::path root = device.Host("My Documents");
    std::error_code error;
    fs::remove_all(root, error);
    fs::create_directory(root, error);
    BuildTree(root, data, size);
    const std::string folder = FolderOfProgram("My Documents", root).value_or("My Documents\\ZuboClock");
    const std::optional<std::vector<std::string>> skins = SkinList(device.Host(""), folder);
    const std::unique_ptr<zubo::ClockApp> clock = zubo::fuzz::StartClock();
    Require(clock->applicationFolder == folder, "the search finds the first folder that holds the program file");
    Require(clock->skinsEnabled == (skins ? 1 : 0), "skins are on exactly when the skin-choice file opens");
    if (!skins) return 0;
    std::vector<std::string> listed(clock->skinList.elements, clock->skinList.elements + clock->skinList.count);
    Require(listed == *skins, "the skin list is the plain folders of the skins folder, sorted");
    return 0;
}
