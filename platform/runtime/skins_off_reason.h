#pragma once
#include <optional>
#include <string>

namespace zubo::runtime {

// Why the clock will run with its skins off on the current device: its skin-choice file in the
// usual place is a link that leads out of the device (never read nor written), or it cannot find
// its program file: no "ZuboClock.exe" below "My Documents" (through plain folders, as the clock
// searches) and no skin-choice file in the folder the clock then falls back to. Empty otherwise.
std::optional<std::string> SkinsOffReason();

}  // namespace zubo::runtime
