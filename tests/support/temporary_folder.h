#pragma once
// An empty folder of a test's own.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace zubo::test {

// A new folder under the temporary folder, removed with everything in it when the object goes.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string folder = (std::filesystem::temp_directory_path() / "zubo-XXXXXX").string();
        if (mkdtemp(folder.data()) != nullptr) path_ = folder;
    }
    ~TemporaryFolder() {
        std::error_code error;
        if (!path_.empty()) std::filesystem::remove_all(path_, error);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // Empty when the folder could not be made.
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace zubo::test
