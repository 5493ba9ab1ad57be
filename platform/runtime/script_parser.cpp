/*
 * Turns script text into commands. A line loses its carriage return and comment and is cut into
 * words; the first word picks a reader from a table, and that reader checks the other words and
 * fills the command. A reader reports trouble as text, empty meaning success, and the line number
 * is attached afterwards. Whole scripts and single lines met while playing go through the same
 * per-line path, so both follow the same grammar.
 */
#include "platform/runtime/script.h"

#include <array>
#include <climits>

#include "platform/core/device.h"
#include "platform/picture/picture_files.h"
#include "platform/runtime/script_lines.h"
#include "platform/runtime/time_of_day_text.h"

namespace zubo::runtime {

namespace {

struct KeyName {
    std::string_view name;
    int virtualKey;
};

// Names match exactly, case included. A key without a name here can still be given by its number.
constexpr std::array<KeyName, 11> kKeyNames = {{
    {"up", 38}, {"down", 40}, {"left", 37}, {"right", 39},
    {"app1", 193}, {"app2", 194}, {"app3", 195}, {"app4", 196}, {"app5", 197}, {"app6", 198},
    {"action", 13},
}};
// Must stay equal to the player's constant of the same name: the player turns this key into a
// stylus touch at the last tapped point instead of a key event.
constexpr int kStylusKey = 1;

// One script line cut into its command word, the words after it and the rest of the line.
struct Words {
    // Views into the line given to SplitWords, so that line must outlive them.
    std::vector<std::string_view> words;
    // Keeps the blanks between words, which a file name may contain.
    std::string_view afterCommand;
};

Words SplitWords(std::string_view line) {
    Words result;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        // Blanks at the end of the line would otherwise add an empty word and upset the word
        // counts the readers check.
        if (i == line.size()) break;
        // With one word stored, i stands at the start of the second: "shot my pic.png" gives "my
        // pic.png".
        if (result.words.size() == 1) result.afterCommand = line.substr(i);
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        result.words.push_back(line.substr(start, i - start));
    }
    // Cutting the comment off "shot a.png  # first" leaves two blanks that would become part of
    // the file name.
    while (!result.afterCommand.empty() && (result.afterCommand.back() == ' ' || result.afterCommand.back() == '\t')) {
        result.afterCommand.remove_suffix(1);
    }
    return result;
}

std::optional<int> ParseKeyName(std::string_view name) {
    if (name == "stylus") return kStylusKey;
    for (const KeyName& key : kKeyNames) {
        if (key.name == name) return key.virtualKey;
    }
    // Tried only after the names; zero is refused along with anything above 255.
    const std::optional<long> number = ParseBoundedNumber(name, 255);
    if (number && *number > 0) return static_cast<int>(*number);
    return std::nullopt;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Fills command from the line's words; returns what is wrong with them, or an empty string.
std::string ReadWait(const Words& line, ScriptCommand& command) {
    if (line.words.size() != 2) return "expected \"wait MS\" or \"wait redraw\"";
    if (line.words[1] == "redraw") {
        command.kind = CommandKind::WaitRedraw;
        return {};
    }
    const std::optional<long> milliseconds = ParseBoundedNumber(line.words[1], INT_MAX);
    if (!milliseconds) return Quoted(line.words[1]) + " is not a number of milliseconds";
    command.kind = CommandKind::Wait;
    command.milliseconds = *milliseconds;
    return {};
}

std::string ReadKey(const Words& line, ScriptCommand& command) {
    if (line.words.size() != 3) return "expected \"key NAME down\" or \"key NAME up\"";
    const std::optional<int> key = ParseKeyName(line.words[1]);
    if (!key) return "unknown key " + Quoted(line.words[1]);
    if (line.words[2] != "down" && line.words[2] != "up") return Quoted(line.words[2]) + " is not down or up";
    command.kind = CommandKind::Key;
    command.virtualKey = *key;
    // The word is known to be one of the two by now, so anything but "down" means up.
    command.down = line.words[2] == "down";
    return {};
}

std::string ReadPress(const Words& line, ScriptCommand& command) {
    if (line.words.size() != 2) return "expected \"press NAME\"";
    const std::optional<int> key = ParseKeyName(line.words[1]);
    if (!key) return "unknown key " + Quoted(line.words[1]);
    command.kind = CommandKind::Press;
    command.virtualKey = *key;
    return {};
}

std::string ReadTap(const Words& line, ScriptCommand& command) {
    if (line.words.size() != 3) return "expected \"tap X Y\"";
    const std::optional<long> x = ParseBoundedNumber(line.words[1], device::kScreenWidth - 1);
    const std::optional<long> y = ParseBoundedNumber(line.words[2], device::kScreenHeight - 1);
    // Shows both coordinates as typed, since either may be the bad one. The screen size is spelled
    // out in the text and does not follow the constants.
    if (!x || !y) return "tap " + std::string(line.afterCommand) + " is not a pixel of the 240 x 320 screen";
    command.kind = CommandKind::Tap;
    command.x = static_cast<int>(*x);
    command.y = static_cast<int>(*y);
    return {};
}

std::string ReadFocus(const Words& line, ScriptCommand& command) {
    if (line.words.size() != 2) return "expected \"focus lost\" or \"focus gained\"";
    if (line.words[1] != "lost" && line.words[1] != "gained") return Quoted(line.words[1]) + " is not lost or gained";
    command.kind = CommandKind::Focus;
    // Focus shares the field that keys use: true is gained, false is lost.
    command.down = line.words[1] == "gained";
    return {};
}

std::string ReadTime(const Words& line, ScriptCommand& command) {
    if (line.words.size() != 2) return "expected \"time HH:MM:SS\"";
    const std::optional<int> second = ParseTimeOfDay(line.words[1]);
    if (!second) return Quoted(line.words[1]) + " is not a time HH:MM:SS";
    command.kind = CommandKind::Time;
    command.secondOfDay = *second;
    return {};
}

std::string ReadShot(const Words& line, ScriptCommand& command) {
    // Takes the rest of the line rather than one word, so a name may hold spaces. It cannot hold a
    // '#', which has already begun a comment.
    const std::string file(line.afterCommand);
    if (picture::HoldsControlBytes(file)) return "a shot's file name must not hold control characters";
    if (!picture::ShotFormatOf(file)) return "expected \"shot FILE\" with FILE ending in .png or .bmp";
    command.kind = CommandKind::Shot;
    command.file = file;
    return {};
}

std::string ReadClose(const Words& line, ScriptCommand& command) {
    if (line.words.size() != 1) return "expected \"close\" alone";
    command.kind = CommandKind::Close;
    return {};
}

struct CommandReader {
    std::string_view word;
    // Returns what is wrong with the line, or an empty string once command is filled.
    std::string (*read)(const Words& line, ScriptCommand& command);
};

constexpr std::array<CommandReader, 8> kReaders = {{
    {"wait", ReadWait}, {"key", ReadKey}, {"press", ReadPress}, {"tap", ReadTap},
    {"focus", ReadFocus}, {"time", ReadTime}, {"shot", ReadShot}, {"close", ReadClose},
}};

// Needs at least one word; ParseScriptLine returns early on blank lines to guarantee it.
std::string ReadCommand(const Words& line, ScriptCommand& command) {
    for (const CommandReader& reader : kReaders) {
        if (reader.word == line.words[0]) return reader.read(line, command);
    }
    return "unknown command " + Quoted(line.words[0]);
}

// The line without its comment and without the carriage return of a DOS line end.
std::string_view CodeOf(std::string_view line) {
    // Only spaces and tabs part words, so a carriage return left here would make "close\r" an
    // unknown command.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line.substr(0, line.find('#'));
}

}  // namespace

// All or nothing: the first bad line drops the commands gathered so far and returns only its
// error.
ParsedScript ParseScript(std::string_view text) {
    ParsedScript script;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // The last line may lack a newline; then everything left is consumed, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        // Measured with comment and carriage return still on, as ScriptLineReader does, so both
        // ways of reading refuse the same lines.
        if (line.size() > kLongestScriptLine) return {{}, LineTooLong(lineNumber)};
        ParsedLine parsed = ParseScriptLine(line, lineNumber);
        if (parsed.error) return {{}, std::move(parsed.error)};
        if (parsed.command) script.commands.push_back(std::move(*parsed.command));
    }
    return script;
}

// Has three outcomes: a command, an error, or neither for a line that is blank or only a comment.
ParsedLine ParseScriptLine(std::string_view line, int lineNumber) {
    const Words words = SplitWords(CodeOf(line));
    if (words.words.empty()) return {};
    ScriptCommand command;
    command.line = lineNumber;
    std::string problem = ReadCommand(words, command);
    if (!problem.empty()) return {std::nullopt, ScriptError{lineNumber, std::move(problem)}};
    return {std::move(command), std::nullopt};
}

ScriptError LineTooLong(int lineNumber) {
    return {lineNumber, "longer than " + std::to_string(kLongestScriptLine) + " bytes"};
}

// The order matters: the shot must follow the redraw and precede the close. The player gives up
// waiting for a redraw after 5000 ms, so a screen that never changes is still shot.
std::vector<ScriptCommand> ScreenshotCommands(const std::string& file) {
    ScriptCommand shot;
    shot.kind = CommandKind::Shot;
    shot.file = file;
    ScriptCommand redraw;
    redraw.kind = CommandKind::WaitRedraw;
    ScriptCommand close;
    close.kind = CommandKind::Close;
    return {redraw, shot, close};
}

}  // namespace zubo::runtime
