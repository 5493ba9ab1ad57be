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

// The device's own descriptor that also ends its waits (the single copy's socket), and what the
// waits last saw of it.
struct WatchedInWaits {
    int fd = -1;
    WatchedInput input = WatchedInput::NotLookedAt;
};

WatchedInWaits& Watching() { return CurrentPart<WatchedInWaits>(DevicePart::HostWake); }

int& Watched() { return Watching().fd; }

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

void WatchInHostWaits(int fd) {
    if (fd != Watched()) Watching().input = WatchedInput::NotLookedAt;
    Watched() = fd;
}

WatchedInput TakeWatchedInput() {
    const WatchedInput seen = Watching().input;
    Watching().input = WatchedInput::NotLookedAt;
    return seen;
}

HostWaitResult WaitForHostInput(int fd, int timeoutMs) {
    PrepareHostWake();
    WatchedInWaits& watching = Watching();
    pollfd watched[3] = {{g_wakeRead, POLLIN, 0}, {fd, POLLIN, 0}, {watching.fd, POLLIN, 0}};
    HostWaitResult result;
    const int ready = poll(watched, 3, timeoutMs);
    if (watching.fd >= 0) {
        // A poll that failed tells nothing, so the descriptor is looked at as if it had input.
        if (ready < 0 || (ready > 0 && watched[2].revents != 0)) {
            watching.input = WatchedInput::Input;
        } else if (watching.input == WatchedInput::NotLookedAt) {
            watching.input = WatchedInput::Quiet;
        }
    }
    if (ready <= 0) return result;
    if (watched[0].revents != 0) {
        DrainWakes();
        result.woken = true;
    }
    result.woken = result.woken || watched[2].revents != 0;
    result.events = watched[1].revents;
    return result;
}

}  // namespace zubo::device
