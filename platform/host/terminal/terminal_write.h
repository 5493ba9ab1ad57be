#pragma once
#include <string_view>

namespace zubo::host {

// Writes all the bytes to fd, going on after interruptions and waiting while a non-blocking fd is
// full; stops at an error or a hang-up. Safe in a signal handler.
void WriteToTerminal(int fd, std::string_view bytes);

}  // namespace zubo::host
