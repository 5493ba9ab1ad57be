/*
 * Works out from a path's text which folder it would go in and looks whether that is there.
 */
#include "tools/zuboclock_skin/parent_folder.h"

#include <filesystem>

namespace zubo::skins {

bool ParentFolderExists(const std::string& path, std::string* problem) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path target = fs::absolute(fs::path(path), error).lexically_normal();
    // "skins/new/" ends in an empty name; without this step its parent would be "skins/new" itself
    // and not "skins".
    if (!target.has_filename()) target = target.parent_path();
    const fs::path parent = target.parent_path();
    if (fs::is_directory(parent, error)) return true;
    *problem = path + ": the folder it goes in, " + parent.string() + ", does not exist";
    return false;
}

}  // namespace zubo::skins
