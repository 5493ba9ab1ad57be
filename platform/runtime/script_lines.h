#pragma once
// A script's lines read from a descriptor as they come, each at most kLongestScriptLine bytes: a
// script of any length, an endless pipe included, costs the memory of one line.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/files/unique_fd.h"

namespace zubo::runtime {

inline constexpr std::size_t kLongestScriptLine = 4096;

class ScriptLineReader {
public:
    enum class State { Line, Pending, Ended, TooLong, Failed };

    // Reads fd, which the reader closes when it owns it (standard input it leaves open).
    ScriptLineReader(int fd, bool owned);

    // The next line, without its newline, in Line(); waits up to timeoutMs (forever when negative)
    // for its bytes, and ends the wait early at a wake of the device's host waits (Pending). TooLong
    // and Failed (errno in Error()) are final.
    State Next(int timeoutMs);
    std::string_view Line() const { return line_; }
    // The number of the line last read, from 1, or of the line being read once TooLong.
    int LineNumber() const { return lineNumber_; }
    int Error() const { return error_; }
    // Starts over at the file's beginning; false where the descriptor cannot seek.
    bool Rewind();

private:
    bool TakeLine(bool atEnd);
    State Fill(int timeoutMs);

    int fd_;
    device::UniqueFd owned_;
    std::string pending_;  // bytes read past the last line, never more than a line and one read
    std::string line_;
    int lineNumber_ = 0;
    int error_ = 0;
    bool ended_ = false;
    State final_ = State::Line;  // TooLong or Failed once either happened
};

}  // namespace zubo::runtime
