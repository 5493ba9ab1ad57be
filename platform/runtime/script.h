#pragma once
// Scripts that drive the device: one command a line, '#' starts a comment.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zubo::runtime {

enum class CommandKind { Wait, WaitRedraw, Key, Press, Tap, Focus, Time, Shot, Close };

struct ScriptCommand {
    CommandKind kind = CommandKind::Close;
    int line = 0;
    long milliseconds = 0;  // Wait
    int virtualKey = 0;     // Key, Press (1 is the stylus)
    bool down = false;      // Key: down or up; Focus: gained or lost
    int x = 0;              // Tap
    int y = 0;
    int secondOfDay = 0;    // Time
    std::string file;       // Shot
    bool operator==(const ScriptCommand&) const = default;
};

struct ScriptError {
    int line;
    std::string what;
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::optional<ScriptError> error;  // the first bad line; commands is then empty
};

// Reads a whole script; a bad line stops the reading with its line number (from 1) and the reason.
// A line may be at most kLongestScriptLine (script_lines.h) bytes long.
ParsedScript ParseScript(std::string_view text);

// One line of a script, without its newline: a command, nothing (a blank line or a comment), or
// what is wrong with it.
struct ParsedLine {
    std::optional<ScriptCommand> command;
    std::optional<ScriptError> error;
};
ParsedLine ParseScriptLine(std::string_view line, int lineNumber);

// The refusal of a line longer than kLongestScriptLine.
ScriptError LineTooLong(int lineNumber);

// The commands that --screenshot FILE stands for: wait redraw, shot FILE, close.
std::vector<ScriptCommand> ScreenshotCommands(const std::string& file);

}  // namespace zubo::runtime
