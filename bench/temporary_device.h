#pragma once
// A fresh host folder that is a headless device's storage for the benchmarks that need the platform.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/device.h"
#include "platform/files/device_folder.h"
#include "platform/host/backend.h"
#include "platform/host/headless/headless_backend.h"

namespace zubo::bench {

class TemporaryDevice {
public:
    // Makes the folder, with the program file the clock searches for in its usual place.
    TemporaryDevice() {
        char name[] = "/tmp/zubo-bench-XXXXXX";
        if (mkdtemp(name)) root_ = name;
        MakeFile("My Documents/ZuboClock/ZuboClock.exe");
    }
    ~TemporaryDevice() {
        std::error_code error;
        std::filesystem::remove_all(root_, error);
    }
    TemporaryDevice(const TemporaryDevice&) = delete;
    TemporaryDevice& operator=(const TemporaryDevice&) = delete;

    const std::filesystem::path& Root() const { return root_; }

    void MakeFile(const std::string& relative) const {
        std::filesystem::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative) << "x";
    }

    // Roots the device here and starts the headless backend on virtual time; busy as --busy sets it.
    void UseHeadless(bool busy) const {
        device::SetDeviceFolder(root_.string());
        device::CurrentSettings().busy = busy;
        host::SetActiveBackend(host::HeadlessBackend());
        host::HeadlessBackend().open(nullptr);
    }

private:
    std::filesystem::path root_;
};

}  // namespace zubo::bench
