#include "platform/host/terminal/terminal_backend.h"

#include <fcntl.h>
#include <unistd.h>

#include <memory>

#include "platform/core/device.h"
#include "platform/host/terminal/terminal_session.h"

extern char** environ;

namespace zubo::host {

namespace {

// The terminal's own device, opened when standard input is not the terminal (a script read from it).
class ControllingTerminal {
public:
    ControllingTerminal() : fd_(open("/dev/tty", O_RDWR | O_CLOEXEC)) {}
    ControllingTerminal(const ControllingTerminal&) = delete;
    ControllingTerminal& operator=(const ControllingTerminal&) = delete;
    ~ControllingTerminal() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Fd() const { return fd_; }

private:
    int fd_;
};

struct TerminalHost {
    std::unique_ptr<ControllingTerminal> tty;  // destroyed after the session that reads from it
    std::unique_ptr<TerminalSession> session;
};

TerminalHost& Host() {
    static TerminalHost host;
    return host;
}

bool Open() {
    TerminalHost& host = Host();
    if (host.session) return true;
    if (!isatty(STDOUT_FILENO)) return false;
    int inputFd = STDIN_FILENO;
    if (!isatty(inputFd)) {
        host.tty = std::make_unique<ControllingTerminal>();
        inputFd = host.tty->Fd();
    }
    host.session = TerminalSession::Start(inputFd, STDOUT_FILENO, environ);
    if (!host.session) {
        host.tty.reset();
        return false;
    }
    device::UseVirtualTime(false);
    return true;
}

void Close() {
    Host().session.reset();
    Host().tty.reset();
}

void Present(const std::uint16_t* screen) {
    if (Host().session) Host().session->Present(screen);
}

void PollEvents(int timeoutMs) {
    if (Host().session) Host().session->Poll(timeoutMs);
}

// A terminal cannot be brought to the front.
void Raise() {}

// Sounds stay silent (counted and timed): an audio library would write its complaints into the picture.
bool PlaySamples(const std::int16_t*, std::size_t, int) { return false; }
void StopSamples() {}

void MessageBox(const char* caption, const char* text) {
    if (Host().session) Host().session->ShowMessage(caption, text);
}

const Backend kTerminal = {"terminal", Open, Close, Present, PollEvents, Raise, PlaySamples, StopSamples, MessageBox, true};

}  // namespace

const Backend& TerminalBackend() { return kTerminal; }

}  // namespace zubo::host
