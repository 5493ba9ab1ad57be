#include "platform/runtime/device_template.h"

#include <fstream>
#include <set>
#include <string>

namespace zubo::runtime {

namespace {

namespace fs = std::filesystem;

const fs::path kSkinsFolder = fs::path("My Documents") / "ZuboClock" / "skins";
constexpr const char* kOfferedList = ".offered";

// Copies from into to, file by file, leaving every file that is already there as it is.
void CopyMissing(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::create_directories(to, error);
    for (fs::recursive_directory_iterator it(from, error), end; !error && it != end; it.increment(error)) {
        const fs::path target = to / fs::relative(it->path(), from, error);
        if (it->is_directory(error)) {
            fs::create_directories(target, error);
        } else if (!fs::exists(fs::symlink_status(target, error))) {
            fs::copy_file(it->path(), target, error);
        }
        error.clear();
    }
}

std::set<std::string> ReadOffered(const fs::path& list) {
    std::set<std::string> names;
    std::ifstream in(list);
    for (std::string name; std::getline(in, name);) {
        if (!name.empty()) names.insert(name);
    }
    return names;
}

void OfferNewSkins(const fs::path& device, const fs::path& templateFolder) {
    const fs::path list = device / kSkinsFolder / kOfferedList;
    std::set<std::string> offered = ReadOffered(list);
    std::error_code error;
    bool changed = false;
    for (fs::directory_iterator it(templateFolder / kSkinsFolder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!it->is_directory(error) || offered.count(name)) continue;
        CopyMissing(it->path(), device / kSkinsFolder / name);
        offered.insert(name);
        changed = true;
    }
    if (!changed && fs::exists(list, error)) return;
    fs::create_directories(list.parent_path(), error);
    std::ofstream out(list, std::ios::trunc);
    for (const std::string& name : offered) out << name << '\n';
}

}  // namespace

void OfferTemplate(const fs::path& device, const fs::path& templateFolder, bool newDevice) {
    std::error_code error;
    if (!fs::is_directory(templateFolder, error)) return;
    if (newDevice) CopyMissing(templateFolder, device);
    OfferNewSkins(device, templateFolder);
}

}  // namespace zubo::runtime
