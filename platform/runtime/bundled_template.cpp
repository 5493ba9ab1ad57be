#include "platform/runtime/bundled_template.h"

#include <system_error>

#ifndef ZUBO_INSTALLED_TEMPLATE
#define ZUBO_INSTALLED_TEMPLATE "/usr/share/zuboclock/device-template"
#endif

namespace zubo::runtime {

namespace fs = std::filesystem;

std::filesystem::path InstalledTemplateOf(const fs::path& program) {
    return program.parent_path().parent_path() / "share" / "zuboclock" / "device-template";
}

std::optional<std::filesystem::path> BundledTemplateFor(const fs::path& program, const fs::path& installedData) {
    std::error_code error;
    // A program whose place is unknown or relative has no folder beside it to look in.
    if (program.is_absolute()) {
        for (const fs::path& candidate : {InstalledTemplateOf(program), program.parent_path() / "device-template"}) {
            if (fs::is_directory(candidate, error)) return candidate;
        }
    }
    if (installedData.is_absolute() && fs::is_directory(installedData, error)) return installedData;
    return std::nullopt;
}

std::optional<std::filesystem::path> BundledTemplate() {
    std::error_code error;
    // Only places relative to the program itself or the installed data folder: a copy of the program
    // elsewhere never reaches back into the folder it was built in.
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return BundledTemplateFor(error ? fs::path() : program, ZUBO_INSTALLED_TEMPLATE);
}

}  // namespace zubo::runtime
