#pragma once
// Waiting for a program that a test started.
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace zubo::test {

// The exit status once the process ends within the time given; -1 (after killing it) otherwise, or
// when it did not exit normally. A waitpid that fails (a process that is not the test's child) fails
// the test, instead of passing for an exit with status 0.
inline int WaitForExit(pid_t pid, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    for (;;) {
        const pid_t waited = waitpid(pid, &status, WNOHANG);
        if (waited == pid) break;
        if (waited < 0 && errno != EINTR) {
            ADD_FAILURE() << "waitpid(" << pid << ") failed: " << std::strerror(errno);
            return -1;
        }
        if (std::chrono::steady_clock::now() > end) {
            kill(pid, SIGKILL);
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Whether the process has not ended yet; an ended one is left to be reaped, so that its exit status
// can still be read.
inline bool StillRunning(pid_t pid) {
    siginfo_t info{};
    return pid > 0 && waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

// Whether the process has a handler of its own for the signal (its SigCgt in /proc): past that point
// it takes the signal the regular way.
inline bool CatchesSignal(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (!line.starts_with("SigCgt:")) continue;
        const unsigned long long caught = std::stoull(line.substr(7), nullptr, 16);
        return (caught >> (signal - 1) & 1) != 0;
    }
    return false;
}

}  // namespace zubo::test
