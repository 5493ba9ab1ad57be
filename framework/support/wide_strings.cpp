#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <new>

#include "framework/support/string_utils.h"

namespace zubo {

namespace {

constexpr std::size_t kFailed = static_cast<std::size_t>(-1);

}  // namespace

// Sized by the narrow form rather than by the character count, so that a multibyte character never
// leaves the copy without its terminator.
char* NewNarrowString(const wchar_t* text) {
    const std::size_t needed = wcstombs(nullptr, text, 0);
    const std::size_t size = needed == kFailed ? 1 : needed + 1;
    char* const narrow = new (std::nothrow) char[size];
    if (!narrow) return nullptr;
    if (needed == kFailed) {
        narrow[0] = '\0';
    } else {
        wcstombs(narrow, text, size);
    }
    return narrow;
}

wchar_t* NewWideString(const char* text) {
    const std::size_t size = std::strlen(text) + 1;
    wchar_t* const wide = new (std::nothrow) wchar_t[size];
    if (wide) NarrowToWide(wide, text);
    return wide;
}

// A narrow form longer than the text's character count is refused rather than cut short into
// another string without a terminator.
void WideToNarrow(char* destination, const wchar_t* text) {
    const std::size_t size = std::wcslen(text) + 1;
    const std::size_t needed = wcstombs(nullptr, text, 0);
    if (needed == kFailed || needed >= size) {
        destination[0] = '\0';
        return;
    }
    wcstombs(destination, text, size);
}

void NarrowToWide(wchar_t* destination, const char* text) {
    if (mbstowcs(destination, text, std::strlen(text) + 1) == kFailed) destination[0] = L'\0';
}

}  // namespace zubo
