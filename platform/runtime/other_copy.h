#pragma once
// What the runner tells the user about the copy of the clock already running on the device.
#include <optional>

#include "platform/core/device.h"

namespace zubo::runtime {

// After the program ran: when it found the clock running on its device and so did not do its
// job (its script did not run, or the running copy did not answer), says so on standard error
// and gives the exit status, 1. Empty when there is nothing to say.
std::optional<int> ReportOtherCopy(bool scripted);

// --close: asks the copy running on the device to close the regular way; 0 once it has, else 1
// after saying why not.
int CloseRunningCopy();
// --move: asks the copy running on the device to move its window to the place; 0 once it has,
// else 1 after saying why not.
int MoveRunningCopy(device::WindowSpot place);

}  // namespace zubo::runtime
