#pragma once
// The command line of one zuboclock-skin command: its operands and the values of its options.
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zubo::skins {

struct CommandArguments {
    std::vector<std::string> operands;           // folders and files, in the order given
    std::map<std::string, std::string> options;  // "--time" -> "10:08:37"
    bool help = false;                           // --help or -h came before any "--"
};

// What one command takes: exactly `operands` operands, named in `needs` for the complaint when
// they are not all there, and options that each take a value, written "--name VALUE" or
// "--name=VALUE". After "--" every argument is an operand, also one that begins with "-".
struct CommandShape {
    std::size_t operands;
    std::string_view needs;
    std::span<const std::string_view> options;
};

// Reads the null-terminated arguments after the command's name; nullopt with the reason in problem
// when one is unknown, lacks its value, or the operands are not all there. --help or -h asks for
// the command's help, whatever else is given.
std::optional<CommandArguments> ParseCommandArguments(char** arguments, const CommandShape& shape,
                                                      std::string* problem);

// Prints "zuboclock-skin: " and the line to standard error.
void SayError(const std::string& line);

// Says what is wrong with the command line and returns 2, the status for a bad command line.
int RefuseCommandLine(const std::string& problem);

}  // namespace zubo::skins
