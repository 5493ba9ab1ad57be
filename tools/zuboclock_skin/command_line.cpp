/*
 * Splits the arguments after a command's name into operands and option values in one pass from
 * left to right. Option names are checked as they come, the number of operands only at the end. A
 * refusal comes back as nullopt with its reason in problem, which the caller can hand to
 * RefuseCommandLine for the message and the status.
 */
#include "tools/zuboclock_skin/command_line.h"

#include <algorithm>
#include <cstdio>

namespace zubo::skins {

std::optional<CommandArguments> ParseCommandArguments(char** arguments, const CommandShape& shape,
                                                      std::string* problem) {
    CommandArguments parsed;
    bool optionsEnded = false;
    for (char** at = arguments; *at != nullptr; ++at) {
        const std::string argument = *at;
        if (!optionsEnded && (argument == "--help" || argument == "-h")) {
            return CommandArguments{{}, {}, true};
        }
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
            continue;
        }
        // Only two dashes make an option, so "-x" is an operand even before "--".
        if (optionsEnded || !argument.starts_with("--")) {
            parsed.operands.push_back(argument);
            continue;
        }
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        if (std::find(shape.options.begin(), shape.options.end(), name) == shape.options.end()) {
            *problem = "unknown option " + name;
            return std::nullopt;
        }
        if (equals == std::string::npos && at[1] == nullptr) {
            *problem = name + " needs a value";
            return std::nullopt;
        }
        // "--time 10:08:37" steps past the value so that the loop does not take it for an operand;
        // "--time=10:08:37" carries its own. An option given twice keeps the last value.
        parsed.options[name] = equals == std::string::npos ? *++at : argument.substr(equals + 1);
    }
    if (parsed.operands.size() != shape.operands) {
        *problem = std::string(shape.needs);
        return std::nullopt;
    }
    return parsed;
}

void SayError(const std::string& line) { std::fprintf(stderr, "zuboclock-skin: %s\n", line.c_str()); }

int RefuseCommandLine(const std::string& problem) {
    SayError(problem + " (see zuboclock-skin --help)");
    return 2;
}

}  // namespace zubo::skins
