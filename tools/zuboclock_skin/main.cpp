// zuboclock-skin COMMAND ...: tools for skin authors. "check DIR" says what is wrong with a skin.
#include <cstdio>
#include <cstring>

#include "tools/zuboclock_skin/check_skin.h"

namespace {

struct Command {
    const char* name;
    const char* usage;
    int arguments;
    int (*run)(char** arguments);
};

int RunCheck(char** arguments) { return zubo::skins::CheckSkin(arguments[0], stdout); }

constexpr Command kCommands[] = {
    {"check", "check DIR   say what is wrong with the skin in folder DIR", 1, RunCheck},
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
            return argc - 2 == command.arguments ? command.run(argv + 2) : Usage();
        }
    }
    return Usage();
}
