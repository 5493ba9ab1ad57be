#pragma once
// zuboclock-skin check: what is wrong with a skin folder, in words a skin author can act on.
#include <string>
#include <vector>

#include "tools/zuboclock_skin/command_line.h"

namespace zubo::skins {

// Something the clock cannot show, in the file it lies in (empty: the folder itself).
struct SkinError {
    std::string file;
    std::string text;
};

struct SkinReport {
    std::vector<SkinError> errors;      // any error: the clock shows its built-in face instead
    std::vector<std::string> warnings;  // each "warning: ..."
    std::string summary;                // for a skin without errors: "good skin: centre (...), ..."
};

// Checks the skin in hostFolder as the clock would load it on an open 5-6-5 display.
SkinReport CheckSkin(const std::string& hostFolder);

// The error as one line naming its file: "DIR/Main.bmp: missing or unreadable".
std::string DescribeSkinError(const std::string& hostFolder, const SkinError& error);

// check DIR: the warnings and the summary on standard output, each error on standard error; 1 when
// there is an error, otherwise 0.
int RunCheckCommand(const CommandArguments& arguments);

}  // namespace zubo::skins
