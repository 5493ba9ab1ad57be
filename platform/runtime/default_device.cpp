#include "platform/runtime/default_device.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/runtime/bundled_template.h"
#include "platform/runtime/device_template.h"

namespace zubo::runtime {

namespace {

// The user's data folder; a relative $XDG_DATA_HOME is ignored, as the XDG rules ask.
std::optional<std::filesystem::path> UserDataFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/') return std::filesystem::path(dataHome);
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::filesystem::path(home) / ".local" / "share";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> PrepareDefaultDevice() {
    const std::optional<std::filesystem::path> data = UserDataFolder();
    if (!data) return std::nullopt;
    const std::filesystem::path folder = *data / "zuboclock" / "device";
    std::error_code error;
    const bool newDevice = !std::filesystem::exists(folder, error);
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error)) return std::nullopt;
    if (const std::optional<std::filesystem::path> bundled = BundledTemplate()) OfferTemplate(folder, *bundled, newDevice);
    return folder.string();
}

}  // namespace zubo::runtime
