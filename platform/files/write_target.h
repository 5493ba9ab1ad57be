#pragma once
// Where a write lands once every link on its way is followed, and the rule that a device write
// never leaves the device folder through a link.
#include <optional>
#include <string>
#include <string_view>

namespace zubo::device {

// The host path that a write to hostPath reaches, with every link of its folders and of its last
// name followed (a dangling link gives the path it points to), when that lies inside root (itself
// resolved); "/" as root allows every place. Empty otherwise, errno saying why: EACCES for a place
// outside root, else why the folder cannot be reached (ENOENT, ENOTDIR, ELOOP, ...).
std::optional<std::string> WriteTargetWithin(const std::string& root, const std::string& hostPath);

// The host path that a write to the device path reaches: ResolveDevicePath, then WriteTargetWithin
// the device folder. Empty, errno saying why, for a write that would leave the device folder.
std::optional<std::string> ResolveDeviceWritePath(std::string_view devicePath);

// Makes folder and its missing parents below root, never through a link that leads out of root;
// false, errno saying why, when a folder cannot be made or reached.
bool MakeFoldersWithin(const std::string& root, const std::string& folder);

}  // namespace zubo::device
