#pragma once
#include <optional>
#include <string>

namespace zubo::runtime {

// The user's device folder, $XDG_DATA_HOME/zuboclock/device (else ~/.local/share/zuboclock/device),
// created when missing. Empty when there is no home to put it in or it cannot be created.
std::optional<std::string> PrepareDefaultDevice();

}  // namespace zubo::runtime
