#pragma once
// The host folder that is the device's storage, held open, and the mapping of device paths into it.
#include <optional>
#include <string>
#include <string_view>

namespace zubo::device {

// Roots the device at a host folder (made absolute) and opens it once: every device file is then
// reached below that descriptor, whatever happens to the folder's path. Registers it for the
// single-copy check. False, errno saying why, when the folder cannot be opened.
bool SetDeviceFolder(const std::string& hostFolder);
// The folder's path as given, for messages.
const std::string& DeviceFolder();
// The device folder's O_PATH descriptor; -1 before SetDeviceFolder or when it could not be opened.
int DeviceRoot();
// A name for the device folder itself (its file system and inode, from the open descriptor), the
// same through every path that leads to it; empty without a device folder.
const std::string& DeviceIdentity();

// The host path, relative to the device folder ("" for the folder itself), of a device path:
// backslashes separate names, a leading backslash is optional, names match case-insensitively,
// and ".." never climbs above the device folder. Empty when the path cannot name anything.
std::optional<std::string> ResolveDevicePath(std::string_view devicePath);

}  // namespace zubo::device
