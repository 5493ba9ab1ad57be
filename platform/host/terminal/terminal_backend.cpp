#include "platform/host/terminal/terminal_backend.h"

#include <fcntl.h>
#include <unistd.h>

#include <memory>

#include "platform/core/device.h"
#include "platform/core/device_object.h"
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

TerminalHost& HostOf(void* context) { return *static_cast<TerminalHost*>(context); }

bool Open(void* context) {
    TerminalHost& host = HostOf(context);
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

void Close(void* context) {
    TerminalHost& host = HostOf(context);
    host.session.reset();
    host.tty.reset();
}

bool Present(void* context, const std::uint16_t* screen) {
    if (TerminalSession* const session = HostOf(context).session.get()) session->Present(screen);
    return true;
}

void PollEvents(void* context, int timeoutMs) {
    if (TerminalSession* const session = HostOf(context).session.get()) session->Poll(timeoutMs);
}

// A terminal cannot be brought to the front.
void Raise(void*) {}

// Sounds stay silent (counted and timed): an audio library would write its complaints into the picture.
bool PlaySamples(void*, const std::int16_t*, std::size_t, int) { return false; }
void StopSamples(void*) {}

void MessageBox(void* context, const char* caption, const char* text) {
    if (TerminalSession* const session = HostOf(context).session.get()) session->ShowMessage(caption, text);
}

void* Context(device::Device& device) { return &device.Part<TerminalHost>(device::DevicePart::TerminalHost); }

const Backend kTerminal = {"terminal", Context, Open, Close, Present, PollEvents, Raise, PlaySamples, StopSamples, MessageBox, true, nullptr};

}  // namespace

const Backend& TerminalBackend() { return kTerminal; }

}  // namespace zubo::host
