#pragma once
// A copy of a skin picture holding only the bytes the clock reads of it, for the clock's own
// device: a file may be far longer than the picture it holds (a sparse gigabyte behind a small
// picture), and a whole copy would fill any temporary folder.
#include <filesystem>
#include <string>

namespace zubo::skins {

// Copies, from the file at the device path of the current device folder, its headers and the
// pixel rows they claim, each where it lies, to the host file `to`; the bytes between are left a
// hole. False, with the reason in problem, when the file is no BMP the clock reads or the copy fails.
bool CopyReadBytes(const char* devicePath, const std::filesystem::path& to, std::string* problem);

}  // namespace zubo::skins
