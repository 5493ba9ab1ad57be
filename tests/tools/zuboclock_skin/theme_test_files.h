#pragma once
// Host files shared by the theme import tests: a scratch folder, quoted paths and BMP files read
// as the clock reads them.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "framework/gdi/bitmap24.h"
#include "platform/files/device_folder.h"

namespace zubo::theme_tests {

// A new folder under /tmp, removed with everything in it when the object goes.
class ScratchFolder {
public:
    ScratchFolder() {
        char folder[] = "/tmp/zubo-theme-XXXXXX";
        if (mkdtemp(folder) != nullptr) path_ = folder;
    }
    ~ScratchFolder() {
        std::error_code error;
        if (!path_.empty()) std::filesystem::remove_all(path_, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// The BMP file at a host path, read through the device's files; null when it cannot be loaded.
inline std::unique_ptr<Bitmap24> ReadBmp(const std::filesystem::path& file) {
    device::SetDeviceFolder(file.parent_path().string());
    return std::unique_ptr<Bitmap24>(LoadBmp(file.filename().string().c_str()));
}

}  // namespace zubo::theme_tests
