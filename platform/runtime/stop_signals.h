#pragma once

namespace zubo::runtime {

// From now on SIGINT, SIGTERM and SIGHUP close the device window the regular way: the handler only
// notes the signal and the device's idle work sends the close; a second one of the same kind ends
// the process. False when a handler cannot be set.
bool CloseWindowOnStopSignals();

}  // namespace zubo::runtime
