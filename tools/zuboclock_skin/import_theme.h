#pragma once
// zuboclock-skin import: turns a layered SVG clock theme into a skin folder.
#include <cstdio>
#include <optional>
#include <string>

#include "tools/zuboclock_skin/command_line.h"
#include "tools/zuboclock_skin/rendered_image.h"

namespace zubo::skins {

// Imports the theme in themeFolder as the skin folder outFolder, with behind shown above and below
// the canvas; 0 on success, 1 after one line on err naming the file when the theme cannot be read
// or drawn or the skin cannot be written (outFolder is then left as it was).
int ImportTheme(const std::string& themeFolder, const std::string& outFolder, Rgb behind, std::FILE* err);

// import THEME_DIR OUT_DIR [--background COLOUR]: runs the import; 2 after a line on standard error
// for a colour that is none.
int RunImportCommand(const CommandArguments& arguments);

// A colour written "#RRGGBB" or "R,G,B" (each 0 ... 255); nullopt when it is neither.
std::optional<Rgb> ParseColour(const std::string& text);

}  // namespace zubo::skins
