#pragma once
#include "platform/host/backend.h"

namespace zubo::host {

// The screen drawn in the terminal on standard output, keys and clicks read from it; open() fails
// when standard output is no terminal.
const Backend& TerminalBackend();

}  // namespace zubo::host
