#pragma once
// The host folder that is the device's storage, and the mapping of device paths into it.
#include <optional>
#include <string>
#include <string_view>

namespace zubo::device {

// Roots the device at a host folder (made absolute) and registers it for the single-copy check.
void SetDeviceFolder(const std::string& hostFolder);
const std::string& DeviceFolder();

// The host path of a device path: backslashes separate names, a leading backslash is optional,
// names match case-insensitively, and ".." never climbs above the device folder.
// Empty when the path cannot name anything inside the device folder.
std::optional<std::string> ResolveDevicePath(std::string_view devicePath);

}  // namespace zubo::device
