#pragma once
// A folder of a test's own, with the home and XDG folders of a user who owns nothing else, so that no
// program a test starts reads or writes the real home.
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "tests/support/temporary_folder.h"

namespace zubo::test {

// A temporary folder with a user's folders in it. Only Home() and Runtime() exist at first: the
// program under test makes the XDG folders it needs.
class ScratchFolder : public TemporaryFolder {
public:
    ScratchFolder() {
        if (Path().empty()) return;
        std::error_code error;
        std::filesystem::create_directories(Home(), error);
        std::filesystem::create_directories(Runtime(), error);
        std::filesystem::permissions(Runtime(), std::filesystem::perms::owner_all, error);
    }

    std::filesystem::path Home() const { return Path() / "home"; }
    std::filesystem::path Data() const { return Home() / "data"; }
    std::filesystem::path Config() const { return Home() / "config"; }
    std::filesystem::path Cache() const { return Home() / "cache"; }
    std::filesystem::path State() const { return Home() / "state"; }
    std::filesystem::path Runtime() const { return Path() / "runtime"; }

    // A program's whole environment as this user's: the system's PATH, HOME and every XDG folder here.
    std::vector<std::string> Environment() const {
        return {"PATH=/usr/bin:/bin",
                "HOME=" + Home().string(),
                "XDG_DATA_HOME=" + Data().string(),
                "XDG_CONFIG_HOME=" + Config().string(),
                "XDG_CACHE_HOME=" + Cache().string(),
                "XDG_STATE_HOME=" + State().string(),
                "XDG_RUNTIME_DIR=" + Runtime().string()};
    }
};

}  // namespace zubo::test
