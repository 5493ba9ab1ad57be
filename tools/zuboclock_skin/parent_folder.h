#pragma once
// Where the skin tool writes: into a folder that is there already. Neither import nor render makes
// missing folders, so a mistyped path is refused instead of growing a tree of folders, as the
// clock refuses a shot into a folder that does not exist.
#include <string>

namespace zubo::skins {

// True when the folder that path goes in exists and is a folder; otherwise false with one line
// in problem naming path.
bool ParentFolderExists(const std::string& path, std::string* problem);

}  // namespace zubo::skins
