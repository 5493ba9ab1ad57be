#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "tools/zuboclock_skin/import_theme.h"

namespace zubo::skins {

namespace {

int Refuse(const std::string& message) {
    std::fprintf(stderr, "zuboclock-skin: %s\nusage: zuboclock-skin import THEME_DIR OUT_DIR [--background COLOUR]\n",
                 message.c_str());
    return 2;
}

std::optional<int> Channel(const std::string& text) {
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const int value = std::atoi(text.c_str());
    if (value > 255) return std::nullopt;
    return value;
}

}  // namespace

int RunImportCommand(char** arguments) {
    std::vector<std::string> folders;
    Rgb behind{0, 0, 0};
    for (char** at = arguments; *at != nullptr; ++at) {
        const std::string argument = *at;
        if (argument == "--background" || argument.starts_with("--background=")) {
            const bool joined = argument.size() > 12;
            if (!joined && at[1] == nullptr) return Refuse("--background needs a colour");
            const std::string value = joined ? argument.substr(13) : *++at;
            const std::optional<Rgb> colour = ParseColour(value);
            if (!colour) return Refuse("--background must be #RRGGBB or R,G,B, not \"" + value + "\"");
            behind = *colour;
        } else if (argument.starts_with("--")) {
            return Refuse("unknown option " + argument);
        } else {
            folders.push_back(argument);
        }
    }
    if (folders.size() != 2) return Refuse("import needs a theme folder and a skin folder");
    return ImportTheme(folders[0], folders[1], behind, stderr);
}

std::optional<Rgb> ParseColour(const std::string& text) {
    if (text.size() == 7 && text[0] == '#' && text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
        const long value = std::strtol(text.c_str() + 1, nullptr, 16);
        return Rgb{static_cast<int>(value >> 16 & 0xff), static_cast<int>(value >> 8 & 0xff), static_cast<int>(value & 0xff)};
    }
    const std::size_t first = text.find(',');
    const std::size_t second = first == std::string::npos ? first : text.find(',', first + 1);
    if (second == std::string::npos) return std::nullopt;
    const std::optional<int> red = Channel(text.substr(0, first));
    const std::optional<int> green = Channel(text.substr(first + 1, second - first - 1));
    const std::optional<int> blue = Channel(text.substr(second + 1));
    if (!red || !green || !blue) return std::nullopt;
    return Rgb{*red, *green, *blue};
}

}  // namespace zubo::skins
