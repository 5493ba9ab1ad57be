/*
 * Reads device files named by wide paths. A path is narrowed to the locale's multibyte form,
 * resolved, and opened beneath the device's root. A failure at any step gives an empty optional,
 * while an empty file gives an empty vector.
 */
#include "platform/system/device_file_contents.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cwchar>

#include "platform/files/beneath.h"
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
    const UniqueFd file = OpenFileBeneath(DeviceRoot(), *host, O_RDONLY);
    if (!file) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[4096];
    while (bytes.size() < limit) {
        // The last read asks only for what is left: a limit of 5000 is read as at most 4096 bytes
        // and then 904.
        const std::size_t wanted = std::min(sizeof chunk, limit - bytes.size());
        const ssize_t got = read(file.get(), chunk, wanted);
        // A signal can interrupt a read before any data arrives; that is no failure, so the read
        // is tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        // Only 0 means the end of the file; a short read just goes round the loop again.
        if (got == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    return bytes;
}

}  // namespace zubo::device
