#pragma once
#include "platform/host/program_icon.h"

namespace zubo::runtime {

// Reads the host options, makes the run's device and sets it up, runs the program's entry function
// on it and returns the process's exit status (2 for a bad option or script line, 1 for a failure
// to start). The icon painter, if any, draws the window's icon.
int RunDevice(int argc, char** argv, host::IconPainter icon = nullptr);

}  // namespace zubo::runtime
