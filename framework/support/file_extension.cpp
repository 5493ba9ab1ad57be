#include <cctype>
#include <cstring>

#include "framework/support/string_utils.h"

namespace zubo {

std::int32_t LastDotIndex(const char* text) {
    for (std::size_t i = std::strlen(text); i-- > 0;) {
        if (text[i] == '.') return static_cast<std::int32_t>(i);
    }
    return -1;
}

// The terminators are compared too, so the whole rest of the path must match; the walk stops at
// the first difference, so it never reads past the path's end.
bool ExtensionEquals(const char* path, const char* extension) {
    const char* const rest = path + LastDotIndex(path) + 1;
    const std::size_t length = std::strlen(extension);
    for (std::size_t i = 0; i <= length; ++i) {
        const int a = std::tolower(static_cast<unsigned char>(rest[i]));
        const int b = std::tolower(static_cast<unsigned char>(extension[i]));
        if (a != b) return false;
    }
    return true;
}

}  // namespace zubo
