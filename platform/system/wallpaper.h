#pragma once
// The device's desktop wallpaper, as SystemParametersInfoW last set it.
#include <string>

namespace zubo::device {

// The device path of the wallpaper; empty while none was set.
const std::wstring& Wallpaper();

}  // namespace zubo::device
