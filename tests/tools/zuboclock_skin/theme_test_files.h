#pragma once
// Host files shared by the theme import tests: a scratch folder, quoted paths and BMP files read
// as the clock reads them.
#include <filesystem>
#include <memory>
#include <string>

#include "framework/gdi/bitmap24.h"
#include "platform/files/device_folder.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/shell_words.h"

namespace zubo::theme_tests {

using ScratchFolder = test::TemporaryFolder;

inline std::string Quoted(const std::filesystem::path& path) { return test::ShellQuoted(path.string()); }

// The BMP file at a host path, read through the device's files; null when it cannot be loaded.
inline std::unique_ptr<Bitmap24> ReadBmp(const std::filesystem::path& file) {
    device::SetDeviceFolder(file.parent_path().string());
    return std::unique_ptr<Bitmap24>(LoadBmp(file.filename().string().c_str()));
}

}  // namespace zubo::theme_tests
