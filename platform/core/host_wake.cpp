#include "platform/core/host_wake.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/core/device_object.h"

namespace zubo::device {

namespace {

// Plain ints: the signal handler reads them, and they live as long as the process, whose signals
// they carry to whichever device waits.
int g_wakeRead = -1;
int g_wakeWrite = -1;

// The device's own descriptor that also ends its waits (the single copy's socket).
struct WatchedInWaits {
    int fd = -1;
};

int& Watched() { return CurrentPart<WatchedInWaits>(DevicePart::HostWake).fd; }

void DrainWakes() {
    char bytes[64];
    while (read(g_wakeRead, bytes, sizeof bytes) > 0) {}
}

}  // namespace

bool PrepareHostWake() {
    if (g_wakeRead >= 0) return true;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    g_wakeRead = fds[0];
    g_wakeWrite = fds[1];
    return true;
}

void WakeHostWait() {
    if (g_wakeWrite < 0) return;
    const int savedErrno = errno;
    // A full pipe already holds a wake.
    [[maybe_unused]] const ssize_t written = write(g_wakeWrite, "w", 1);
    errno = savedErrno;
}

void WatchInHostWaits(int fd) { Watched() = fd; }

HostWaitResult WaitForHostInput(int fd, int timeoutMs) {
    PrepareHostWake();
    pollfd watched[3] = {{g_wakeRead, POLLIN, 0}, {fd, POLLIN, 0}, {Watched(), POLLIN, 0}};
    HostWaitResult result;
    if (poll(watched, 3, timeoutMs) <= 0) return result;
    if (watched[0].revents != 0) {
        DrainWakes();
        result.woken = true;
    }
    result.woken = result.woken || watched[2].revents != 0;
    result.events = watched[1].revents;
    return result;
}

}  // namespace zubo::device
