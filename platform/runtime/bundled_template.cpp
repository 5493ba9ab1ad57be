#include "platform/runtime/bundled_template.h"

#include <system_error>

namespace zubo::runtime {

namespace fs = std::filesystem;

std::filesystem::path InstalledTemplateOf(const fs::path& program) {
    return program.parent_path().parent_path() / "share" / "zuboclock" / "device-template";
}

std::optional<std::filesystem::path> BundledTemplate() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        const fs::path installed = InstalledTemplateOf(program);
        if (fs::is_directory(installed, error)) return installed;
    }
#ifdef ZUBO_DEVICE_TEMPLATE
    if (fs::is_directory(ZUBO_DEVICE_TEMPLATE, error)) return fs::path(ZUBO_DEVICE_TEMPLATE);
#endif
    return std::nullopt;
}

}  // namespace zubo::runtime
