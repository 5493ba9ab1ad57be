#pragma once
// Reading whole device files for the system's own use (sounds, wallpapers).
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace zubo::device {

// The wide device path narrowed with the current locale, as device names are; empty when a
// character cannot be narrowed.
std::optional<std::string> NarrowDevicePath(const wchar_t* devicePath);

// At most limit bytes from the start of the file a wide device path names; empty when the path is
// null, cannot be narrowed or resolved, or names nothing readable.
std::optional<std::vector<std::uint8_t>> ReadDeviceFile(const wchar_t* devicePath,
                                                        std::size_t limit = std::numeric_limits<std::size_t>::max());

}  // namespace zubo::device
