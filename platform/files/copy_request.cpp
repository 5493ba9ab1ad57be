/*
 * Turns a request into one line of text and back, and gathers such a line from bytes that arrive
 * in pieces. A receiver feeds Take until the state leaves Reading, and on Complete passes Line()
 * to RequestOfLine, which expects the text without the newline that RequestLine adds. Input that
 * does not fit the form ends as Refused or as an empty result.
 */
#include "platform/files/copy_request.h"

namespace zubo::device {

namespace {

// Places beyond this are no screen's.
constexpr long kFarthest = 1000000;

// A whole number of a move's line, within the places of screens.
std::optional<int> Coordinate(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (negative) text.remove_prefix(1);
    // Seven digits stop at 9999999, so the sum below cannot overflow; a lone "-" is empty by now
    // and refused too.
    if (text.empty() || text.size() > 7 || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    long value = 0;
    for (const char c : text) value = value * 10 + (c - '0');
    if (value > kFarthest) return std::nullopt;
    return static_cast<int>(negative ? -value : value);
}

}  // namespace

std::string RequestLine(const CopyRequest& request) {
    switch (request.kind) {
    case CopyRequestKind::Raise: return "raise\n";
    case CopyRequestKind::Close: return "close\n";
    case CopyRequestKind::Move: return "move " + std::to_string(request.x) + " " + std::to_string(request.y) + "\n";
    }
    return "\n";
}

LineReader::State LineReader::Take(std::string_view bytes, bool ended) {
    for (const char c : bytes) {
        if (state_ != State::Reading) return state_;
        if (c == '\n') {
            state_ = State::Complete;
        } else if (line_.size() == kLongestLine) {
            // The 32nd character before a newline refuses the line, while a newline right after
            // the 31st still completes it.
            state_ = State::Refused;
        } else {
            line_.push_back(c);
        }
    }
    if (ended && state_ == State::Reading) state_ = State::Refused;
    return state_;
}

std::optional<CopyRequest> RequestOfLine(std::string_view line) {
    if (line == "raise") return CopyRequest{CopyRequestKind::Raise};
    if (line == "close") return CopyRequest{CopyRequestKind::Close};
    if (!line.starts_with("move ")) return std::nullopt;
    line.remove_prefix(5);
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    const std::optional<int> x = Coordinate(line.substr(0, space));
    // Takes all that follows the first space, so "move 1 2 3" fails on the text "2 3".
    const std::optional<int> y = Coordinate(line.substr(space + 1));
    if (!x || !y) return std::nullopt;
    return CopyRequest{CopyRequestKind::Move, *x, *y};
}

}  // namespace zubo::device
