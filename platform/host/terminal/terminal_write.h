#pragma once
#include <string_view>

namespace zubo::host {

// Writes all the bytes to fd, going on after interruptions; stops at an error. Safe in a signal handler.
void WriteToTerminal(int fd, std::string_view bytes);

}  // namespace zubo::host
