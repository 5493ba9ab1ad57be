#pragma once
// Writes an imported skin as a skin folder the clock loads: Main.bmp and Sprites.bmp.
#include <string>

#include "tools/zuboclock_skin/imported_skin.h"

namespace zubo::skins {

// Writes the skin's two files into a new folder beside outFolder and then moves them into
// outFolder, so that a failure leaves outFolder as it was; false with a reason in problem.
bool WriteImportedSkin(const ImportedSkin& skin, const std::string& outFolder, std::string* problem);

}  // namespace zubo::skins
