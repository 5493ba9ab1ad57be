#pragma once
// Waking the wait for host events from a signal handler, on whichever thread the signal lands: a
// pipe that every backend's wait watches beside its own input.

namespace zubo::device {

// Makes the pipe (once); false when it cannot be made. Call it before a handler may wake.
bool PrepareHostWake();

// Ends the current or the next wait for host input at once. Safe in a signal handler.
void WakeHostWait();

// Every wait for host input also ends when fd has input (a socket with callers waiting); -1 stops it.
void WatchInHostWaits(int fd);

enum class WatchedInput {
    NotLookedAt,  // no wait watched the descriptor since it was last asked
    Quiet,        // waits watched it and it had no input
    Input,        // a wait found it with input (or hung up)
};
// What the waits since the last call found on the watched descriptor; a caller that sees Quiet
// needs no system call to know that nothing waits there.
WatchedInput TakeWatchedInput();

struct HostWaitResult {
    bool woken = false;  // a wake, or input on the watched descriptor, ended the wait
    short events = 0;    // what poll() reported for the descriptor: POLLIN, POLLHUP, ...
};

// Waits up to timeoutMs (forever when negative, not at all for 0) until fd has input or hung up,
// or a wake comes; fd -1 waits for a wake only. A signal that interrupts the wait ends it too.
HostWaitResult WaitForHostInput(int fd, int timeoutMs);

}  // namespace zubo::device
