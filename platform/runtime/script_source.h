#pragma once
// Where a played script's commands come from: a script file or stream read line by line while it
// plays, then commands given whole (those of --screenshot).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/script.h"
#include "platform/runtime/script_lines.h"

namespace zubo::runtime {

class ScriptSource {
public:
    enum class Kind { Command, Pending, Skipped, Ended, Refused };

    explicit ScriptSource(std::vector<ScriptCommand> commands);
    // The lines of reader (the script called name), then the commands after.
    ScriptSource(std::unique_ptr<ScriptLineReader> reader, std::string name, std::vector<ScriptCommand> after);

    // Looks at the next command, waiting up to timeoutMs (forever when negative) for its line:
    // Command (then in Next()), Pending when it has not come, Skipped after a blank line or a
    // comment, Ended, or Refused (a bad line or a failed read; Refusal() says what, for good).
    Kind Peek(int timeoutMs);
    const ScriptCommand& Next() const { return *next_; }
    // Goes past the command that Peek found.
    void Pop() { next_.reset(); }
    const std::string& Refusal() const { return refusal_; }

private:
    Kind PeekLine(int timeoutMs);

    std::unique_ptr<ScriptLineReader> reader_;
    std::string name_;
    std::vector<ScriptCommand> after_;
    std::size_t nextAfter_ = 0;
    std::optional<ScriptCommand> next_;
    std::string refusal_;
};

// The refusal of a script line as the runner tells it: "script line N: what".
std::string DescribeScriptError(const ScriptError& error);

}  // namespace zubo::runtime
