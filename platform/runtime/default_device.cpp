/*
 * Finds or makes the folder the device runs on and has the bundled template copied into it. Both
 * entry points only decide whether a full set-up is due; OfferTemplate then does the copying, and
 * its one-line problem is passed back to the caller.
 */
#include "platform/runtime/default_device.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/runtime/bundled_template.h"
#include "platform/runtime/device_template.h"

namespace zubo::runtime {

namespace {

namespace fs = std::filesystem;

// The user's data folder; a relative $XDG_DATA_HOME is ignored, as the XDG rules ask.
std::optional<fs::path> UserDataFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/') return fs::path(dataHome);
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return fs::path(home) / ".local" / "share";
    return std::nullopt;
}

// A program without a bundled template is no error: the result is empty and the folder stays as it
// is.
std::string OfferBundledTemplate(const fs::path& device, bool setUp) {
    const std::optional<fs::path> bundled = BundledTemplate();
    return bundled ? OfferTemplate(device, *bundled, setUp) : std::string();
}

}  // namespace

PreparedDevice PrepareDefaultDevice() {
    const std::optional<fs::path> data = UserDataFolder();
    if (!data) return {std::nullopt, "there is no home folder for the user's device folder (HOME is not set) - use --device"};
    const fs::path folder = *data / "zuboclock" / "device";
    std::error_code error;
    fs::create_directories(folder, error);
    if (!error && !fs::is_directory(folder, error)) error = std::make_error_code(std::errc::not_a_directory);
    if (error) return {std::nullopt, "cannot make the device folder " + folder.string() + ": " + error.message() + " - use --device"};
    // Every device made from the template lists its offered skins once its set-up has finished.
    const bool setUp = !MadeFromTemplate(folder) || SetUpUnfinished(folder);
    // The folder is returned even when the copying reports a problem, so a caller must look at
    // both fields.
    return {folder.string(), OfferBundledTemplate(folder, setUp)};
}

std::string PrepareGivenDevice(const std::string& folder) {
    std::error_code error;
    // is_empty gives false on an error, so a missing folder is not taken for an empty one. The
    // mark is asked for as well because a set-up that stopped midway leaves a folder that is no
    // longer empty.
    const bool setUp = fs::is_empty(folder, error) || SetUpUnfinished(folder);
    if (!setUp && !MadeFromTemplate(folder)) return {};
    return OfferBundledTemplate(folder, setUp);
}

}  // namespace zubo::runtime
