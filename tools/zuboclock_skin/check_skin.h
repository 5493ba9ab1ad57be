#pragma once
// zuboclock-skin check: what is wrong with a skin folder, in words a skin author can act on.
#include <cstdio>
#include <string>

namespace zubo::skins {

// Checks the skin in hostFolder and prints its errors, warnings and, for a skin the clock can
// show, a one-line summary to out; 1 when there is an error, otherwise 0.
int CheckSkin(const std::string& hostFolder, std::FILE* out);

}  // namespace zubo::skins
