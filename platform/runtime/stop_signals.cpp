#include "platform/runtime/stop_signals.h"

#include <csignal>
#include <initializer_list>

#include "platform/core/host_input.h"
#include "platform/core/idle_work.h"

namespace zubo::runtime {

namespace {

volatile std::sig_atomic_t g_stopRequested = 0;

extern "C" void NoteStopSignal(int) { g_stopRequested = 1; }

void CloseWhenStopRequested() {
    if (!g_stopRequested) return;
    g_stopRequested = 0;
    device::HostClose();
}

}  // namespace

bool CloseWindowOnStopSignals() {
    struct sigaction action {};
    action.sa_handler = NoteStopSignal;
    // A second signal of the same kind ends the process at once, should the program never close.
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        if (sigaction(signal, &action, nullptr) != 0) return false;
    }
    device::AddIdleWork(CloseWhenStopRequested);
    return true;
}

}  // namespace zubo::runtime
