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
// Must be a string literal, since --version joins it to the literals on either side.
#define ZUBO_VERSION "0.0.0"
#endif

namespace {

using zubo::skins::CommandArguments;
using zubo::skins::CommandShape;

// One row of the command table. Parsing, running and both help texts work from it, so a new
// command needs little more than a new row; the list of names in main's complaint about a missing
// command is written out by hand.
struct Command {
    std::string_view name;
    CommandShape shape;
    // Called only with arguments that fit the shape, and never for a help request; what it returns
    // becomes the exit status.
    int (*run)(const CommandArguments& arguments);
    const char* synopsis;  // the command line, after "zuboclock-skin "
    const char* about;     // what it does, in lines indented by six spaces
};

// The parser accepts only the names listed here. The shapes hold spans over these arrays and not
// copies, so the arrays must live as long as the table. A new option also has to be written into
// its command's synopsis by hand.
constexpr std::string_view kImportOptions[] = {"--background"};
constexpr std::string_view kRenderOptions[] = {"--time", "--format"};

constexpr Command kCommands[] = {
    {"check", {1, "check needs one skin folder", {}}, zubo::skins::RunCheckCommand, "check DIR",
     "      say what is wrong with the skin in folder DIR\n"},
    {"import", {2, "import needs a theme folder and a skin folder", kImportOptions}, zubo::skins::RunImportCommand,
     "import THEME_DIR OUT_DIR [--background COLOUR]",
     "      turn the SVG clock theme in THEME_DIR into the skin folder OUT_DIR;\n"
     "      COLOUR (#RRGGBB or R,G,B, default black) shows around the face\n"},
    {"render", {2, "render needs a skin folder and a picture file", kRenderOptions}, zubo::skins::RunRenderCommand,
     "render SKIN_DIR OUT [--time HH:MM:SS] [--format 565|555]",
     "      write the picture the clock shows with the skin in SKIN_DIR to OUT (.png\n"
     "      or .bmp), at that time (default now) on a screen of that pixel layout\n"
     "      (default 565); the zuboclock program installed beside zuboclock-skin\n"
     "      draws it\n"},
};

constexpr const char* kOtherOptions =
    "  --help, -h\n"
    "      show this text (after a command: that command's)\n"
    "  --version\n"
    "      show the version\n"
    "  --\n"
    "      end the options: every later argument is a folder or a file\n";

void ShowHelp() {
    std::fputs("usage: zuboclock-skin COMMAND ...\nTools for Zubo Clock skin authors.\n\n", stdout);
    // No newline is added after about, so each of those texts has to end in its own.
    for (const Command& command : kCommands) std::printf("  %s\n%s", command.synopsis, command.about);
    std::fputs(kOtherOptions, stdout);
}

void ShowCommandHelp(const Command& command) {
    std::printf("usage: zuboclock-skin %s\n%s", command.synopsis, command.about);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return zubo::skins::RefuseCommandLine("a command is needed: check, import or render");
    // Only the first argument is looked at here, so "--help render" shows the general text and
    // "render --help" that command's.
    const std::string first = argv[1];
    if (first == "--help" || first == "-h") {
        ShowHelp();
        return 0;
    }
    if (first == "--version") {
        std::fputs("zuboclock-skin " ZUBO_VERSION "\n", stdout);
        return 0;
    }
    for (const Command& command : kCommands) {
        if (first != command.name) continue;
        std::string problem;
        // With no further arguments argv + 2 is the null that ends argv, which the parser reads as
        // an empty list.
        const std::optional<CommandArguments> arguments = ParseCommandArguments(argv + 2, command.shape, &problem);
        if (!arguments) return zubo::skins::RefuseCommandLine(problem);
        // Help comes back with no operands, so it must be dealt with before run, which would index
        // into the empty list.
        if (arguments->help) {
            ShowCommandHelp(command);
            return 0;
        }
        return command.run(*arguments);
    }
    zubo::skins::SayError("unknown command '" + first + "'");
    return 2;
}
