#pragma once
// Device file-name patterns: "*" matches any run of characters, "?" any one character.
#include <string_view>

namespace zubo::device {

// True when name matches pattern, ignoring case as device names do.
bool MatchesWildcard(std::wstring_view pattern, std::wstring_view name);

}  // namespace zubo::device
