#include "platform/runtime/script_lines.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/core/host_wake.h"

namespace zubo::runtime {

namespace {

constexpr std::size_t kReadSize = 4096;

}  // namespace

ScriptLineReader::ScriptLineReader(int fd, bool owned) : fd_(fd), owned_(owned ? fd : -1) {
    pending_.reserve(kLongestScriptLine + kReadSize + 1);
    line_.reserve(kLongestScriptLine);
}

ScriptLineReader::State ScriptLineReader::Next(int timeoutMs) {
    if (final_ != State::Line) return final_;
    for (;;) {
        if (TakeLine(ended_)) return State::Line;
        if (pending_.size() > kLongestScriptLine) {
            lineNumber_ += 1;
            final_ = State::TooLong;
            pending_.clear();
            return final_;
        }
        if (ended_) return State::Ended;
        const State filled = Fill(timeoutMs);
        if (filled != State::Line) return filled;
    }
}

bool ScriptLineReader::Rewind() {
    if (lseek(fd_, 0, SEEK_SET) != 0) return false;
    pending_.clear();
    line_.clear();
    lineNumber_ = 0;
    error_ = 0;
    ended_ = false;
    final_ = State::Line;
    return true;
}

// Moves the first whole line out of the bytes read; at the end, what is left is the last line.
bool ScriptLineReader::TakeLine(bool atEnd) {
    const std::size_t end = pending_.find('\n');
    if (end == std::string::npos && !(atEnd && !pending_.empty())) return false;
    const std::size_t length = end == std::string::npos ? pending_.size() : end;
    if (length > kLongestScriptLine) return false;
    line_.assign(pending_, 0, length);
    pending_.erase(0, end == std::string::npos ? length : length + 1);
    lineNumber_ += 1;
    return true;
}

// Reads what the descriptor has once it has something; Line when bytes (or the end) came.
ScriptLineReader::State ScriptLineReader::Fill(int timeoutMs) {
    // Polled first, so that a read never blocks: standard input stays as it is, shared with others.
    const device::HostWaitResult waited = device::WaitForHostInput(fd_, timeoutMs);
    if ((waited.events & (POLLIN | POLLHUP | POLLERR)) == 0) return State::Pending;
    char bytes[kReadSize];
    const ssize_t got = read(fd_, bytes, sizeof bytes);
    if (got > 0) {
        pending_.append(bytes, static_cast<std::size_t>(got));
    } else if (got == 0) {
        ended_ = true;
    } else if (errno != EAGAIN && errno != EINTR) {
        error_ = errno;
        final_ = State::Failed;
        return final_;
    }
    return State::Line;
}

}  // namespace zubo::runtime
