#include "platform/host/terminal/terminal_session.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include "platform/core/device.h"
#include "platform/core/host_input.h"
#include "platform/core/host_wake.h"
#include "platform/host/terminal/terminal_write.h"

namespace zubo::host {

namespace {

// Bytes of one escape sequence come together; an Esc with nothing after it for this long was the key.
constexpr std::uint32_t kLoneEscapeMs = 40;
constexpr char kCtrlZ = '\x1a';
// The cell size assumed when the terminal does not report its pixels.
constexpr int kUsualCellWidth = 8;
constexpr int kUsualCellHeight = 16;

std::string CursorTo(int column, int row) {
    return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

TerminalSize SizeOf(int fd) {
    winsize window{};
    if (ioctl(fd, TIOCGWINSZ, &window) != 0 || window.ws_col == 0 || window.ws_row == 0) {
        return {80, 24, kUsualCellWidth, kUsualCellHeight};
    }
    const bool pixelsKnown = window.ws_xpixel >= window.ws_col && window.ws_ypixel >= window.ws_row;
    return {window.ws_col, window.ws_row, pixelsKnown ? window.ws_xpixel / window.ws_col : kUsualCellWidth,
            pixelsKnown ? window.ws_ypixel / window.ws_row : kUsualCellHeight};
}

}  // namespace

std::unique_ptr<TerminalSession> TerminalSession::Start(int inputFd, int outputFd, char** environment) {
    std::unique_ptr<TerminalPicture> picture = TerminalPicture::ForEnvironment(environment);
    if (!picture) return nullptr;
    std::unique_ptr<TerminalModes> modes = TerminalModes::Enter(inputFd, outputFd);
    if (!modes) return nullptr;
    return std::unique_ptr<TerminalSession>(
        new TerminalSession(inputFd, outputFd, std::move(modes), std::move(picture)));
}

TerminalSession::TerminalSession(int inputFd, int outputFd, std::unique_ptr<TerminalModes> modes,
                                 std::unique_ptr<TerminalPicture> picture)
    : inputFd_(inputFd), outputFd_(outputFd), modes_(std::move(modes)), picture_(std::move(picture)) {
    Measure();
}

TerminalSession::~TerminalSession() {
    keys_.ReleaseAll();
    stylus_.ReleaseNow();
    Write(picture_->ClearGraphics());
}

void TerminalSession::Present(const std::uint16_t* screen) {
    screen_.assign(screen, screen + device::kScreenPixels);
    // Continued in the background, the terminal is the shell's until the next fg.
    if (modes_->Taken()) Draw();
}

void TerminalSession::Poll(int timeoutMs) {
    if (WaitForInput(WaitLimit(timeoutMs, device::Milliseconds()))) ReadInput();
    const std::uint32_t now = device::Milliseconds();
    if (parser_.HasPending() && now - lastInputAt_ >= kLoneEscapeMs) {
        for (const TerminalEvent& event : parser_.Expire()) Handle(event);
    }
    keys_.ReleaseDue(now);
    const bool continued = modes_->TakeContinued();
    if ((modes_->TakeResized() || continued) && modes_->Taken()) {
        Measure();
        Redraw();
    }
}

void TerminalSession::ShowMessage(const char* caption, const char* text) {
    const std::string line = std::string(caption) + ": " + text + " [press a key]";
    Write("\x1b[0m" + CursorTo(0, size_.rows - 1) + "\x1b[2K\x1b[7m" + line.substr(0, size_.columns) + "\x1b[0m");
    while (inputFd_ >= 0) {
        if (!WaitForInput(-1)) continue;
        // The whole key goes, escape sequence and all, so that none of it becomes device input.
        char bytes[256];
        if (read(inputFd_, bytes, sizeof bytes) >= 0 || errno != EINTR) break;
    }
    Redraw();
}

// The picture fills the terminal; graphics keep the last row free, since printing into it scrolls.
void TerminalSession::Measure() {
    size_ = SizeOf(outputFd_);
    TerminalSize area = size_;
    if (picture_->DrawsGraphics() && area.rows > 1) --area.rows;
    placement_ = FitPicture(area);
}

void TerminalSession::Redraw() {
    Write(picture_->ClearGraphics() + "\x1b[0m\x1b[2J");
    picture_->Forget();
    if (!screen_.empty()) Draw();
}

// Only the cells that changed are written.
void TerminalSession::Draw() {
    if (screen_.empty()) return;
    const std::vector<TerminalPiece> pieces =
        picture_->Draw(screen_.data(), device::CurrentSettings().format, placement_, size_);
    std::string output;
    for (const TerminalPiece& piece : pieces) output += CursorTo(piece.column, piece.row) + piece.text;
    if (!output.empty()) Write(output);
}

// No longer than the caller allows, nor past the end of a key's hold or a lone Esc's wait.
int TerminalSession::WaitLimit(int timeoutMs, std::uint32_t now) const {
    int limit = std::max(0, timeoutMs);
    if (const int release = keys_.UntilNextRelease(now); release >= 0) limit = std::min(limit, release);
    if (parser_.HasPending()) {
        limit = std::min(limit, std::max(0, static_cast<int>(lastInputAt_ + kLoneEscapeMs - now)));
    }
    return limit;
}

// Whether input waits to be read; waits forever for a negative timeout, and ends at a wake (a stop
// signal). A terminal that hung up is read no more.
bool TerminalSession::WaitForInput(int timeoutMs) {
    // Without input the wait is for the time or a wake only, never for ever.
    const int limit = inputFd_ < 0 ? std::max(0, timeoutMs) : timeoutMs;
    const device::HostWaitResult waited = device::WaitForHostInput(inputFd_, limit);
    if ((waited.events & POLLIN) != 0) return true;
    if (waited.events != 0) inputFd_ = -1;
    return false;
}

void TerminalSession::ReadInput() {
    char bytes[256];
    const ssize_t count = read(inputFd_, bytes, sizeof bytes);
    if (count == 0) inputFd_ = -1;
    if (count <= 0) return;
    lastInputAt_ = device::Milliseconds();
    std::string_view input(bytes, static_cast<std::size_t>(count));
    while (!input.empty()) {
        // Raw input turns Ctrl+Z into a byte: it stops the clock as the terminal would have, the
        // terminal given back first (terminal_modes.cpp).
        const std::size_t stop = input.find(kCtrlZ);
        for (const TerminalEvent& event : parser_.Feed(input.substr(0, stop))) Handle(event);
        if (stop == std::string_view::npos) break;
        raise(SIGTSTP);
        input.remove_prefix(stop + 1);
    }
}

void TerminalSession::Handle(const TerminalEvent& event) {
    switch (event.kind) {
        case TerminalEventKind::Key: keys_.Press(event.key, device::Milliseconds()); break;
        case TerminalEventKind::Close: device::HostClose(); break;
        case TerminalEventKind::ButtonDown:
        case TerminalEventKind::ButtonMove:
        case TerminalEventKind::ButtonUp: HandleButton(event); break;
    }
}

// A press on the picture puts the stylus down; drags and the release follow it wherever they go.
void TerminalSession::HandleButton(const TerminalEvent& event) {
    if (event.kind == TerminalEventKind::ButtonDown) {
        DevicePoint point{};
        if (CellToDevice(placement_, event.column, event.row, point)) stylus_.Down(point);
        return;
    }
    const DevicePoint point = CellToDeviceClamped(placement_, event.column, event.row);
    if (event.kind == TerminalEventKind::ButtonUp) {
        stylus_.Up(point);
    } else {
        stylus_.Move(point);
    }
}

void TerminalSession::Write(const std::string& bytes) const { WriteToTerminal(outputFd_, bytes); }

}  // namespace zubo::host
