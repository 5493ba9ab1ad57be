#pragma once
// Host entry names seen as device names: widened with the locale, compared without regard to case.
#include <optional>
#include <string>
#include <string_view>

namespace zubo::device {

// The name widened with the current locale; empty when it holds a byte sequence the locale rejects.
std::optional<std::wstring> WidenName(std::string_view name);

// True when a host entry can appear on the device: not "." or "..", no backslash, and widenable.
bool IsDeviceName(std::string_view hostName);

// True when the two names are the same device name: equal once widened and lowered with towlower
// (byte for byte when either cannot be widened).
bool SameDeviceName(std::string_view first, std::string_view second);

// The host entry of the open folder (any descriptor of it, O_PATH too) that the device name means:
// the exact name when it exists, else the first case-insensitive match in byte order; empty when
// there is none.
std::optional<std::string> FindHostEntry(int folder, std::string_view deviceName);

}  // namespace zubo::device
