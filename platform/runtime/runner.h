#pragma once

namespace zubo::runtime {

// Reads the host options, sets the device up, runs the program's entry function and returns the
// process's exit status (2 for a bad option or script line, 1 for a failure to start).
int RunDevice(int argc, char** argv);

}  // namespace zubo::runtime
