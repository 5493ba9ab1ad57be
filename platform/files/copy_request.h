#pragma once
// What copies of the program on one device say to each other: a second copy sends one request
// line, the first copy answers with one line once it has carried the request out.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zubo::device {

enum class CopyRequestKind { Raise, Close, Move };

// What a request asks for; a move names the place ("move X Y").
struct CopyRequest {
    CopyRequestKind kind;
    int x = 0;
    int y = 0;
    bool operator==(const CopyRequest&) const = default;
};

// The line a second copy sends for the request, newline included.
std::string RequestLine(const CopyRequest& request);
// The line the first copy answers every request with, newline included.
inline constexpr std::string_view kAnswerLine = "ok\n";

// Collects one line from a peer's bytes as they come, never more than a request's length.
class LineReader {
public:
    static constexpr std::size_t kLongestLine = 31;

    enum class State { Reading, Complete, Refused };

    // Takes the next bytes; Complete once a newline ended the line, Refused when the line grew too
    // long or the peer ended it (end of file: bytes empty with ended set). Later bytes change nothing.
    State Take(std::string_view bytes, bool ended = false);
    State Current() const { return state_; }
    // The line without its newline, once Complete.
    const std::string& Line() const { return line_; }

private:
    std::string line_;
    State state_ = State::Reading;
};

// The request that a complete line names; empty for any other line.
std::optional<CopyRequest> RequestOfLine(std::string_view line);

}  // namespace zubo::device
