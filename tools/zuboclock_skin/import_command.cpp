/*
 * Turns the arguments of import into a call of ImportTheme, settling the colour first so that a
 * bad one is refused before the theme is read. ParseColour tries the hash form and then the comma
 * form, whose three parts each go through Channel.
 */
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "tools/zuboclock_skin/command_line.h"
#include "tools/zuboclock_skin/import_theme.h"

namespace zubo::skins {

namespace {

std::optional<int> Channel(const std::string& text) {
    // Digits only, and at most three, so atoi cannot overflow and never sees the signs or blanks
    // it would accept.
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const int value = std::atoi(text.c_str());
    if (value > 255) return std::nullopt;
    return value;
}

}  // namespace

int RunImportCommand(const CommandArguments& arguments) {
    Rgb behind{0, 0, 0};
    if (const auto given = arguments.options.find("--background"); given != arguments.options.end()) {
        const std::optional<Rgb> colour = ParseColour(given->second);
        if (!colour) return RefuseCommandLine("--background must be #RRGGBB or R,G,B, not \"" + given->second + "\"");
        behind = *colour;
    }
    // Both operands are there, since the parser has matched their number against the command's
    // shape.
    return ImportTheme(arguments.operands[0], arguments.operands[1], behind, stderr);
}

std::optional<Rgb> ParseColour(const std::string& text) {
    if (text.size() == 7 && text[0] == '#' && text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
        const long value = std::strtol(text.c_str() + 1, nullptr, 16);
        // "#FF8000" is read as 0xff8000 and splits into 255, 128 and 0.
        return Rgb{static_cast<int>(value >> 16 & 0xff), static_cast<int>(value >> 8 & 0xff), static_cast<int>(value & 0xff)};
    }
    const std::size_t first = text.find(',');
    // Without a first comma the second search is skipped, because npos + 1 would wrap round to 0.
    const std::size_t second = first == std::string::npos ? first : text.find(',', first + 1);
    if (second == std::string::npos) return std::nullopt;
    const std::optional<int> red = Channel(text.substr(0, first));
    const std::optional<int> green = Channel(text.substr(first + 1, second - first - 1));
    // Any further comma stays in this last part, where Channel refuses it: "1,2,3,4" leaves "3,4".
    const std::optional<int> blue = Channel(text.substr(second + 1));
    if (!red || !green || !blue) return std::nullopt;
    return Rgb{*red, *green, *blue};
}

}  // namespace zubo::skins
