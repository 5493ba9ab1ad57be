#include "platform/files/copy_request.h"

namespace zubo::device {

std::string_view RequestLine(CopyRequest request) {
    return request == CopyRequest::Raise ? "raise\n" : "close\n";
}

LineReader::State LineReader::Take(std::string_view bytes, bool ended) {
    for (const char c : bytes) {
        if (state_ != State::Reading) return state_;
        if (c == '\n') {
            state_ = State::Complete;
        } else if (line_.size() == kLongestLine) {
            state_ = State::Refused;
        } else {
            line_.push_back(c);
        }
    }
    if (ended && state_ == State::Reading) state_ = State::Refused;
    return state_;
}

std::optional<CopyRequest> RequestOfLine(std::string_view line) {
    for (const CopyRequest request : {CopyRequest::Raise, CopyRequest::Close}) {
        const std::string_view known = RequestLine(request);
        if (line == known.substr(0, known.size() - 1)) return request;
    }
    return std::nullopt;
}

}  // namespace zubo::device
