#include "platform/core/host_wake.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace zubo::device {

namespace {

// Plain ints: the signal handler reads them, and they live as long as the process.
int g_wakeRead = -1;
int g_wakeWrite = -1;
int g_watched = -1;
WatchedInput g_watchedInput = WatchedInput::NotLookedAt;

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
    if (fd != g_watched) g_watchedInput = WatchedInput::NotLookedAt;
    g_watched = fd;
}

WatchedInput TakeWatchedInput() {
    const WatchedInput seen = g_watchedInput;
    g_watchedInput = WatchedInput::NotLookedAt;
    return seen;
}

HostWaitResult WaitForHostInput(int fd, int timeoutMs) {
    PrepareHostWake();
    pollfd watched[3] = {{g_wakeRead, POLLIN, 0}, {fd, POLLIN, 0}, {g_watched, POLLIN, 0}};
    HostWaitResult result;
    const int ready = poll(watched, 3, timeoutMs);
    if (g_watched >= 0) {
        // A poll that failed tells nothing, so the descriptor is looked at as if it had input.
        if (ready < 0 || (ready > 0 && watched[2].revents != 0)) {
            g_watchedInput = WatchedInput::Input;
        } else if (g_watchedInput == WatchedInput::NotLookedAt) {
            g_watchedInput = WatchedInput::Quiet;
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
