#include "platform/runtime/stop_signals.h"

#include <pthread.h>

#include <csignal>
#include <cstddef>

#include "platform/core/host_input.h"
#include "platform/core/host_wake.h"
#include "platform/core/idle_work.h"

namespace zubo::runtime {

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr std::size_t kStopSignalCount = sizeof kStopSignals / sizeof kStopSignals[0];

volatile std::sig_atomic_t g_stopRequested = 0;
// What the handlers need outside any owner: whether each signal came before, and its old handler.
volatile std::sig_atomic_t g_stopSignalled[kStopSignalCount] = {};
struct sigaction g_previous[kStopSignalCount]{};

extern "C" void NoteStopSignal(int signal) {
    for (std::size_t i = 0; i < kStopSignalCount; ++i) {
        if (kStopSignals[i] != signal) continue;
        if (g_stopSignalled[i]) {
            // The program did not close: the old handler (the terminal's restore, or the default) ends it.
            sigaction(signal, &g_previous[i], nullptr);
            raise(signal);
            return;
        }
        g_stopSignalled[i] = 1;
    }
    g_stopRequested = 1;
    device::WakeHostWait();
}

// Asks the process itself, so that no flag of ours can disagree with it.
bool StopHandlersInstalled() {
    struct sigaction current {};
    return sigaction(kStopSignals[0], nullptr, &current) == 0 && current.sa_handler == NoteStopSignal;
}

void CloseWhenStopRequested() {
    if (!g_stopRequested) return;
    g_stopRequested = 0;
    device::HostClose();
}

}  // namespace

bool CloseWindowOnStopSignals() {
    // Each run's device closes its window on a stop; the handlers are the process's, installed once.
    device::AddIdleWork(CloseWhenStopRequested);
    // Twice would save our own handler as the old one.
    if (StopHandlersInstalled()) return true;
    if (!device::PrepareHostWake()) return false;
    struct sigaction action {};
    action.sa_handler = NoteStopSignal;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kStopSignalCount; ++i) {
        if (sigaction(kStopSignals[i], nullptr, &g_previous[i]) != 0) return false;
        // A signal ignored from the start stays ignored: under nohup or `trap '' INT` it must not end the clock.
        if (g_previous[i].sa_handler == SIG_IGN) continue;
        if (sigaction(kStopSignals[i], &action, nullptr) != 0) return false;
    }
    return true;
}

void IgnoreBrokenPipes() { std::signal(SIGPIPE, SIG_IGN); }

void HoldStopSignals(bool hold) {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : kStopSignals) sigaddset(&signals, signal);
    pthread_sigmask(hold ? SIG_BLOCK : SIG_UNBLOCK, &signals, nullptr);
}

}  // namespace zubo::runtime
