// zuboclock-skin COMMAND ...: tools for skin authors. "check DIR" says what is wrong with a skin,
// "import THEME_DIR OUT_DIR" turns an SVG clock theme into one, and "render SKIN_DIR OUT" writes
// the picture the clock shows with it.
#include <cstdio>
#include <string>
#include <string_view>

#include "tools/zuboclock_skin/check_skin.h"
#include "tools/zuboclock_skin/command_line.h"
#include "tools/zuboclock_skin/import_theme.h"
#include "tools/zuboclock_skin/render_skin.h"

#ifndef ZUBO_VERSION
#define ZUBO_VERSION "0.0.0"
#endif

namespace {

using zubo::skins::CommandArguments;
using zubo::skins::CommandShape;

struct Command {
    std::string_view name;
    CommandShape shape;
    int (*run)(const CommandArguments& arguments);
};

constexpr std::string_view kImportOptions[] = {"--background"};
constexpr std::string_view kRenderOptions[] = {"--time", "--format"};

constexpr Command kCommands[] = {
    {"check", {1, "check needs one skin folder", {}}, zubo::skins::RunCheckCommand},
    {"import", {2, "import needs a theme folder and a skin folder", kImportOptions}, zubo::skins::RunImportCommand},
    {"render", {2, "render needs a skin folder and a picture file", kRenderOptions}, zubo::skins::RunRenderCommand},
};

constexpr const char* kUsage =
    "usage: zuboclock-skin COMMAND ...\n"
    "Tools for Zubo Clock skin authors.\n"
    "\n"
    "  check DIR\n"
    "      say what is wrong with the skin in folder DIR\n"
    "  import THEME_DIR OUT_DIR [--background COLOUR]\n"
    "      turn the SVG clock theme in THEME_DIR into the skin folder OUT_DIR;\n"
    "      COLOUR (#RRGGBB or R,G,B, default black) shows around the face\n"
    "  render SKIN_DIR OUT [--time HH:MM:SS] [--format 565|555]\n"
    "      write the picture the clock shows with the skin in SKIN_DIR to OUT (.png\n"
    "      or .bmp), at that time (default now) on a screen of that pixel layout\n"
    "      (default 565)\n"
    "  --help, -h\n"
    "      show this text\n"
    "  --version\n"
    "      show the version\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return zubo::skins::RefuseCommandLine("a command is needed: check, import or render");
    const std::string first = argv[1];
    if (first == "--help" || first == "-h") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (first == "--version") {
        std::fputs("zuboclock-skin " ZUBO_VERSION "\n", stdout);
        return 0;
    }
    for (const Command& command : kCommands) {
        if (first != command.name) continue;
        std::string problem;
        const std::optional<CommandArguments> arguments = ParseCommandArguments(argv + 2, command.shape, &problem);
        return arguments ? command.run(*arguments) : zubo::skins::RefuseCommandLine(problem);
    }
    zubo::skins::SayError("unknown command '" + first + "'");
    return 2;
}
