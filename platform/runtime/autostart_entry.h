#pragma once
// The XDG autostart entry that starts the clock at login: a desktop entry in the user's autostart
// folder whose Exec line is the program with the options it was given.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zubo::runtime {

// $XDG_CONFIG_HOME/autostart/zuboclock.desktop, else ~/.config/autostart/...; empty without either.
std::optional<std::filesystem::path> AutostartFile();

// The entry's text for the program and its arguments, each quoted as the Exec key's rules ask.
std::string AutostartEntry(const std::string& program, const std::vector<std::string>& arguments);

// One argument of an Exec line: as it is when it holds no reserved character, else in double quotes
// with ", `, $ and \ escaped; then escaped once more as the value of a string key.
std::string ExecArgument(const std::string& argument);

// The command line to start at login: the arguments but --autostart and its value, with the
// device folder made absolute (a login starts in another folder).
std::vector<std::string> ArgumentsToAutostart(const std::vector<std::string>& arguments);

// Writes the entry (on) or removes it (off); what went wrong, or an empty string.
std::string SetAutostart(bool on, const std::vector<std::string>& arguments);

}  // namespace zubo::runtime
