#include "platform/host/terminal/terminal_modes.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string_view>

#include "platform/core/host_wake.h"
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
    termios raw{};
    volatile std::sig_atomic_t active = 0;
    // Set from Enter until the owner ends: a continued process takes the terminal again.
    volatile std::sig_atomic_t wanted = 0;
    bool caught[NSIG]{};
    struct sigaction previous[NSIG]{};
    struct sigaction previousResize {};
    struct sigaction previousStop {};
    struct sigaction previousContinue {};
    bool stopCaught = false;
};

SavedModes g_saved;
volatile std::sig_atomic_t g_resized = 0;
volatile std::sig_atomic_t g_continued = 0;

extern "C" void NoteResize(int) { g_resized = 1; }

// Raw input and the drawing modes, on the terminal saved by Enter; safe in a signal handler.
void TakeTerminal() {
    if (tcsetattr(g_saved.inputFd, TCSANOW, &g_saved.raw) != 0) return;
    g_saved.active = 1;
    WriteToTerminal(g_saved.outputFd, std::string_view(kEnterModes, sizeof kEnterModes - 1));
}

// Continued (after a stop of any kind, which may have left the terminal in the shell's modes): the
// terminal is taken again when the process is in the foreground, and everything is drawn anew. In
// the background it waits for the SIGCONT of the next fg.
extern "C" void TakeBackOnContinue(int) {
    const int savedErrno = errno;
    if (g_saved.wanted && tcgetpgrp(g_saved.inputFd) == getpgrp()) {
        TakeTerminal();
        g_continued = 1;
        device::WakeHostWait();
    }
    errno = savedErrno;
}

// Restores the terminal, then lets the signal take its course under the handler it had before.
// Ctrl+Z or kill -TSTP: the shell gets its terminal back as it was, and then the process stops the
// way it would have without this handler.
extern "C" void GiveBackAndStop(int) {
    const int savedErrno = errno;
    RestoreTerminalModes();
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    struct sigaction mine {};
    sigaction(SIGTSTP, &stop, &mine);
    raise(SIGTSTP);
    // The stop is held while this handler runs: letting it through stops the process here, until
    // SIGCONT, whose handler takes the terminal again.
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &held, nullptr);
    sigprocmask(SIG_BLOCK, &held, nullptr);
    sigaction(SIGTSTP, &mine, nullptr);
    // An orphaned process group is not stopped (nobody could continue it): the clock goes on.
    if (!g_saved.active) TakeBackOnContinue(SIGCONT);
    errno = savedErrno;
}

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
    // A stop ignored from the start (a shell without job control) stays ignored.
    struct sigaction stop {};
    if (sigaction(SIGTSTP, nullptr, &stop) == 0 && stop.sa_handler != SIG_IGN) {
        stop.sa_handler = GiveBackAndStop;
        stop.sa_flags = SA_RESTART;
        sigemptyset(&stop.sa_mask);
        g_saved.stopCaught = sigaction(SIGTSTP, &stop, &g_saved.previousStop) == 0;
    }
    struct sigaction resume {};
    resume.sa_handler = TakeBackOnContinue;
    resume.sa_flags = SA_RESTART;
    sigemptyset(&resume.sa_mask);
    sigaction(SIGCONT, &resume, &g_saved.previousContinue);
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
    if (g_saved.stopCaught) sigaction(SIGTSTP, &g_saved.previousStop, nullptr);
    g_saved.stopCaught = false;
    sigaction(SIGCONT, &g_saved.previousContinue, nullptr);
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
    g_saved.raw = raw;
    g_saved.active = 1;
    g_saved.wanted = 1;
    static const bool registered = std::atexit(RestoreAtExit) == 0;
    (void)registered;
    CatchSignals();
    g_resized = 0;
    WriteToTerminal(outputFd, std::string_view(kEnterModes, sizeof kEnterModes - 1));
    return std::unique_ptr<TerminalModes>(new TerminalModes());
}

TerminalModes::~TerminalModes() {
    g_saved.wanted = 0;
    RestoreTerminalModes();
    ReleaseSignals();
}

bool TerminalModes::TakeContinued() {
    if (!g_continued) return false;
    g_continued = 0;
    return true;
}

bool TerminalModes::Taken() const { return g_saved.active != 0; }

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
