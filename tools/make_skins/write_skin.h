#pragma once
// Writes a skin's two files into a folder of the device.
#include <string>

#include "tools/make_skins/skin_art.h"

namespace zubo::skins {

// Paints art and writes "<folder>\Main.bmp" and "<folder>\Sprites.bmp" (device paths); false when
// a file cannot be written.
bool WriteSkin(const SkinArt& art, const std::string& folder);

}  // namespace zubo::skins
