#pragma once
// The bundled device that a user's device folder starts from.
#include <filesystem>

namespace zubo::runtime {

// Copies the template into a new device folder, or, into one made by an earlier version, only the
// template's skins it has never offered before (so a skin the user deleted stays deleted). Files
// already in the device are never overwritten. The offered skins are listed, one name a line, in
// the hidden file "My Documents\ZuboClock\skins\.offered".
void OfferTemplate(const std::filesystem::path& device, const std::filesystem::path& templateFolder, bool newDevice);

}  // namespace zubo::runtime
