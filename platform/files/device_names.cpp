/*
 * Compares host entry names as the device does, without regard to case, and finds the host
 * spelling of a device name. Both sides are widened with the current locale and lowered one
 * character at a time, so the results depend on the locale in force. FindHostEntry reads the
 * folder's listing only after a direct look at the exact spelling has failed.
 */
#include "platform/files/device_names.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cwchar>
#include <cwctype>

#include "platform/files/folder_listing.h"

namespace zubo::device {

namespace {

std::wstring Lowered(std::wstring name) {
    for (wchar_t& c : name) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return name;
}

}  // namespace

std::optional<std::wstring> WidenName(std::string_view name) {
    std::wstring wide;
    std::mbstate_t state{};
    const char* next = name.data();
    std::size_t left = name.size();
    while (left > 0) {
        wchar_t c = 0;
        const std::size_t used = std::mbrtowc(&c, next, left, &state);
        // Zero means an embedded NUL, -1 an invalid sequence and -2 a character cut off at the
        // end; none of them gives a usable name.
        if (used == 0 || used == static_cast<std::size_t>(-1) || used == static_cast<std::size_t>(-2)) {
            return std::nullopt;
        }
        wide.push_back(c);
        next += used;
        left -= used;
    }
    return wide;
}

bool IsDeviceName(std::string_view hostName) {
    if (hostName.empty() || hostName == "." || hostName == "..") return false;
    if (hostName.find('\\') != std::string_view::npos) return false;
    return WidenName(hostName).has_value();
}

bool SameDeviceName(std::string_view first, std::string_view second) {
    const auto wideFirst = WidenName(first);
    const auto wideSecond = WidenName(second);
    if (!wideFirst || !wideSecond) return first == second;
    return Lowered(*wideFirst) == Lowered(*wideSecond);
}

std::optional<std::string> FindHostEntry(int folder, std::string_view deviceName) {
    const std::string exact(deviceName);
    struct stat status {};
    if (fstatat(folder, exact.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) return exact;
    const FolderListing entries = ListFolder(folder);
    if (!entries) return std::nullopt;
    std::optional<std::string> found;
    while (const dirent* entry = readdir(entries.get())) {
        const std::string_view name(entry->d_name);
        if (!IsDeviceName(name) || !SameDeviceName(name, deviceName)) continue;
        // Listing order is not fixed, so the smallest name in bytes wins: for "readme", "README"
        // is chosen over "Readme" whichever comes first.
        if (!found || name < *found) found = std::string(name);
    }
    return found;
}

}  // namespace zubo::device
