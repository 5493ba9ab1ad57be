#include "platform/host/terminal/terminal_write.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace zubo::host {

void WriteToTerminal(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        // A terminal left non-blocking (by another program) or a slow reader: wait until it takes
        // more, or the rest of the picture would be lost and never drawn again.
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd ready{fd, POLLOUT, 0};
            if (poll(&ready, 1, -1) < 0 && errno != EINTR) return;
            if ((ready.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return;
            continue;
        }
        if (written <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

}  // namespace zubo::host
