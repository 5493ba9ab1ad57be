#include "platform/system/device_file_contents.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <filesystem>
#include <fstream>

#include "platform/files/device_folder.h"

namespace zubo::device {

std::optional<std::string> NarrowDevicePath(const wchar_t* devicePath) {
    std::string narrow;
    std::mbstate_t state{};
    char buffer[MB_LEN_MAX];
    for (; *devicePath; ++devicePath) {
        const std::size_t used = std::wcrtomb(buffer, *devicePath, &state);
        if (used == static_cast<std::size_t>(-1)) return std::nullopt;
        narrow.append(buffer, used);
    }
    return narrow;
}

std::optional<std::vector<std::uint8_t>> ReadDeviceFile(const wchar_t* devicePath, std::size_t limit) {
    if (!devicePath) return std::nullopt;
    const std::optional<std::string> narrow = NarrowDevicePath(devicePath);
    if (!narrow) return std::nullopt;
    const std::optional<std::string> host = ResolveDevicePath(*narrow);
    if (!host) return std::nullopt;
    std::error_code error;
    if (!std::filesystem::is_regular_file(*host, error)) return std::nullopt;
    std::ifstream file(*host, std::ios::binary);
    if (!file) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    char chunk[4096];
    while (bytes.size() < limit) {
        const std::size_t wanted = std::min(sizeof chunk, limit - bytes.size());
        file.read(chunk, static_cast<std::streamsize>(wanted));
        const auto got = static_cast<std::size_t>(file.gcount());
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (got < wanted) break;
    }
    if (file.bad()) return std::nullopt;
    return bytes;
}

}  // namespace zubo::device
