#include <cctype>

#include "framework/support/string_utils.h"

namespace zubo {

namespace {

// Bytes at or above 128 are negative, so they sort before the ASCII characters.
signed char LowerSigned(char c) {
    return static_cast<signed char>(std::tolower(static_cast<unsigned char>(c)));
}

}  // namespace

int CompareNoCase(const char* a, const char* b) {
    for (;; ++a, ++b) {
        if (*a == '\0' && *b == '\0') return 0;
        if (*a == '\0') return -1;
        if (*b == '\0') return 1;
        const signed char lowerA = LowerSigned(*a);
        const signed char lowerB = LowerSigned(*b);
        if (lowerA < lowerB) return -1;
        if (lowerA > lowerB) return 1;
    }
}

bool StartsWith(const char* text, const char* prefix) {
    for (; *prefix; ++text, ++prefix) {
        if (*text != *prefix) return false;
    }
    return true;
}

}  // namespace zubo
