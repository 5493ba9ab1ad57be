#pragma once
// The terminal's modes while the clock draws in it: raw input, the alternate screen, no cursor,
// mouse reports. They are put back when the owner ends, at exit, before any signal ends the
// process, and before a stop (SIGTSTP); a continued process in the foreground takes them again.
#include <memory>

namespace zubo::host {

class TerminalModes {
public:
    // Raw input on inputFd and the drawing modes on outputFd; null when inputFd is no terminal.
    [[nodiscard]] static std::unique_ptr<TerminalModes> Enter(int inputFd, int outputFd);

    TerminalModes(const TerminalModes&) = delete;
    TerminalModes& operator=(const TerminalModes&) = delete;
    ~TerminalModes();

    // Whether the terminal was resized since the last call.
    bool TakeResized();
    // Whether the process was continued after a stop since the last call: the terminal shows
    // whatever the shell left there, and the picture must be drawn anew.
    bool TakeContinued();
    // Whether the modes are in force (not while the process is given back to the shell).
    bool Taken() const;

private:
    TerminalModes() = default;
};

// Puts the terminal back as it was before Enter; safe in a signal handler, and a no-op when done.
void RestoreTerminalModes();

}  // namespace zubo::host
