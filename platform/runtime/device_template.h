#pragma once
// The bundled device that a user's device folder starts from.
#include <filesystem>
#include <string>

namespace zubo::runtime {

// Whether the device folder holds a set-up from the template that has not finished (it was killed,
// or a file could not be copied).
bool SetUpUnfinished(const std::filesystem::path& device);

// Whether the device folder was made from the template: it lists the skins offered to it.
bool MadeFromTemplate(const std::filesystem::path& device);

// With setUp, copies the whole template into the device (marking the folder unfinished until every
// file is in place, so that a later start completes it); then, in every case, the template's skins
// it has never offered before (so a skin the user deleted stays deleted). Each file is copied under
// a temporary name and renamed into place once complete; a file already in the device is the
// user's and never overwritten, and nothing is written through a link out of the device folder. A
// skin counts as offered, in the hidden list "My Documents\ZuboClock\skins\.offered" (one name a
// line), only once all its files are in place. Returns one line saying what could not be copied and
// why; empty when everything is in place.
std::string OfferTemplate(const std::filesystem::path& device, const std::filesystem::path& templateFolder, bool setUp);

}  // namespace zubo::runtime
