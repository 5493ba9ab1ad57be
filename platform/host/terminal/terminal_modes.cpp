#include "platform/host/terminal/terminal_modes.h"

#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string_view>

#include "platform/host/terminal/terminal_write.h"

namespace zubo::host {

namespace {

constexpr char kEnterModes[] =
    "\x1b[?1049h"                    // the alternate screen, so the shell's text comes back afterwards
    "\x1b[?25l"                      // no cursor
    "\x1b[?7l"                       // no wrap: a full last column must not scroll
    "\x1b[?1000h\x1b[?1002h\x1b[?1006h"  // button presses, drags and releases, in the SGR form
    "\x1b[2J";
constexpr char kLeaveModes[] = "\x1b[?1006l\x1b[?1002l\x1b[?1000l\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";

// The signals whose default action ends the process (and the real-time ones). Each one not ignored
// when the terminal is taken over gives the terminal back, then goes on to the handler it had.
constexpr int kEndingSignals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGILL,    SIGTRAP, SIGABRT, SIGBUS,  SIGFPE,
                                  SIGUSR1, SIGSEGV, SIGUSR2, SIGPIPE,   SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU,
                                  SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS};

// What the signal handlers need: they run outside any owner, so this state is global.
struct SavedModes {
    int inputFd = -1;
    int outputFd = -1;
    termios original{};
    volatile std::sig_atomic_t active = 0;
    bool caught[NSIG]{};
    struct sigaction previous[NSIG]{};
    struct sigaction previousResize {};
};

SavedModes g_saved;
volatile std::sig_atomic_t g_resized = 0;

extern "C" void NoteResize(int) { g_resized = 1; }

// Restores the terminal, then lets the signal take its course under the handler it had before.
extern "C" void RestoreAndReraise(int signal) {
    RestoreTerminalModes();
    if (signal > 0 && signal < NSIG) sigaction(signal, &g_saved.previous[signal], nullptr);
    raise(signal);
}

extern "C" void RestoreAtExit() { RestoreTerminalModes(); }

void CatchEndingSignal(int signal, const struct sigaction& restore) {
    if (signal <= 0 || signal >= NSIG) return;
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) return;
    g_saved.caught[signal] = sigaction(signal, &restore, &g_saved.previous[signal]) == 0;
}

void CatchSignals() {
    struct sigaction restore {};
    restore.sa_handler = RestoreAndReraise;
    sigemptyset(&restore.sa_mask);
    for (const int signal : kEndingSignals) CatchEndingSignal(signal, restore);
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) CatchEndingSignal(signal, restore);
    struct sigaction resize {};
    resize.sa_handler = NoteResize;
    sigemptyset(&resize.sa_mask);
    sigaction(SIGWINCH, &resize, &g_saved.previousResize);
}

// Puts back the handlers from before, where no one has set another since.
void ReleaseSignals() {
    for (int signal = 1; signal < NSIG; ++signal) {
        if (!g_saved.caught[signal]) continue;
        g_saved.caught[signal] = false;
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == RestoreAndReraise) {
            sigaction(signal, &g_saved.previous[signal], nullptr);
        }
    }
    sigaction(SIGWINCH, &g_saved.previousResize, nullptr);
}

}  // namespace

std::unique_ptr<TerminalModes> TerminalModes::Enter(int inputFd, int outputFd) {
    if (g_saved.active) return nullptr;
    termios original{};
    if (tcgetattr(inputFd, &original) != 0) return nullptr;
    termios raw = original;
    // Ctrl-C and Ctrl+Q arrive as bytes: no signals and no flow control.
    cfmakeraw(&raw);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    if (tcsetattr(inputFd, TCSANOW, &raw) != 0) return nullptr;
    g_saved.inputFd = inputFd;
    g_saved.outputFd = outputFd;
    g_saved.original = original;
    g_saved.active = 1;
    static const bool registered = std::atexit(RestoreAtExit) == 0;
    (void)registered;
    CatchSignals();
    g_resized = 0;
    WriteToTerminal(outputFd, std::string_view(kEnterModes, sizeof kEnterModes - 1));
    return std::unique_ptr<TerminalModes>(new TerminalModes());
}

TerminalModes::~TerminalModes() {
    RestoreTerminalModes();
    ReleaseSignals();
}

bool TerminalModes::TakeResized() {
    if (!g_resized) return false;
    g_resized = 0;
    return true;
}

void RestoreTerminalModes() {
    if (!g_saved.active) return;
    g_saved.active = 0;
    WriteToTerminal(g_saved.outputFd, std::string_view(kLeaveModes, sizeof kLeaveModes - 1));
    tcsetattr(g_saved.inputFd, TCSANOW, &g_saved.original);
}

}  // namespace zubo::host
