/*
 * Hands out script commands one at a time, first from the line reader if there is one, then from a
 * ready-made list. Peek fills a slot for one command and Pop empties it, so a command can be
 * looked at several times before it is carried out. A refusal is kept, and later peeks repeat it.
 */
#include "platform/runtime/script_source.h"

#include <cstring>

namespace zubo::runtime {

ScriptSource::ScriptSource(std::vector<ScriptCommand> commands) : after_(std::move(commands)) {}

ScriptSource::ScriptSource(std::unique_ptr<ScriptLineReader> reader, std::string name, std::vector<ScriptCommand> after)
    : reader_(std::move(reader)), name_(std::move(name)), after_(std::move(after)) {}

ScriptSource::Kind ScriptSource::Peek(int timeoutMs) {
    if (next_) return Kind::Command;
    if (!refusal_.empty()) return Kind::Refused;
    if (reader_) return PeekLine(timeoutMs);
    if (nextAfter_ == after_.size()) return Kind::Ended;
    next_ = after_[nextAfter_++];
    return Kind::Command;
}

ScriptSource::Kind ScriptSource::PeekLine(int timeoutMs) {
    switch (reader_->Next(timeoutMs)) {
    case ScriptLineReader::State::Pending: return Kind::Pending;
    case ScriptLineReader::State::Ended:
        reader_.reset();
        // With the reader gone, this second call goes on to the commands that follow the script
        // and cannot recurse again.
        return Peek(timeoutMs);
    case ScriptLineReader::State::TooLong:
        refusal_ = DescribeScriptError(LineTooLong(reader_->LineNumber()));
        return Kind::Refused;
    case ScriptLineReader::State::Failed:
        refusal_ = "cannot read the script " + name_ + ": " + std::strerror(reader_->Error());
        return Kind::Refused;
    case ScriptLineReader::State::Line: break;
    }
    ParsedLine parsed = ParseScriptLine(reader_->Line(), reader_->LineNumber());
    if (parsed.error) {
        refusal_ = DescribeScriptError(*parsed.error);
        return Kind::Refused;
    }
    // Returns after a single blank line instead of looping, so the caller regains control between
    // lines.
    if (!parsed.command) return Kind::Skipped;
    next_ = std::move(parsed.command);
    return Kind::Command;
}

std::string DescribeScriptError(const ScriptError& error) {
    return "script line " + std::to_string(error.line) + ": " + error.what;
}

}  // namespace zubo::runtime
