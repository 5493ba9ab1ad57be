// zuboclock-skin COMMAND ...: tools for skin authors. "check DIR" says what is wrong with a skin;
// "import THEME_DIR OUT_DIR" turns an SVG clock theme into one.
#include <cstdio>
#include <cstring>

#include "tools/zuboclock_skin/check_skin.h"
#include "tools/zuboclock_skin/import_theme.h"

namespace {

struct Command {
    const char* name;
    const char* usage;
    int arguments;
    int mostArguments;
    int (*run)(char** arguments);
};

int RunCheck(char** arguments) { return zubo::skins::CheckSkin(arguments[0], stdout); }

constexpr Command kCommands[] = {
    {"check", "check DIR   say what is wrong with the skin in folder DIR", 1, 1, RunCheck},
    {"import", "import THEME_DIR OUT_DIR [--background COLOUR]   turn the SVG clock theme in THEME_DIR\n"
               "            into the skin folder OUT_DIR (COLOUR #RRGGBB or R,G,B, default black)",
     2, 4, zubo::skins::RunImportCommand},
};

int Usage() {
    std::fprintf(stderr, "usage: zuboclock-skin COMMAND ...\n");
    for (const Command& command : kCommands) std::fprintf(stderr, "  %s\n", command.usage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return Usage();
    }
    for (const Command& command : kCommands) {
        if (std::strcmp(argv[1], command.name) == 0) {
            const int given = argc - 2;
            return given >= command.arguments && given <= command.mostArguments ? command.run(argv + 2) : Usage();
        }
    }
    return Usage();
}
