/*
 * Builds and converts paths in buffers the caller supplies, giving false and an empty string when
 * the result does not fit.
 */
#include "clock/path_buffer.h"

#include <cstdlib>
#include <cstring>

namespace zubo {

bool JoinPath(char* buffer, std::size_t size, const char* first, const char* second, const char* third) {
    buffer[0] = '\0';
    // With 512 bytes, 511 characters fit and 512 do not, as the terminator needs one.
    if (std::strlen(first) + std::strlen(second) + std::strlen(third) >= size) return false;
    std::strcat(buffer, first);
    std::strcat(buffer, second);
    std::strcat(buffer, third);
    return true;
}

bool WidenPath(wchar_t* buffer, std::size_t size, const char* path) {
    const std::size_t count = std::mbstowcs(buffer, path, size);
    // A count equal to size means the buffer filled up before the terminator was written.
    if (count == static_cast<std::size_t>(-1) || count >= size) {
        buffer[0] = L'\0';
        return false;
    }
    return true;
}

bool NarrowName(char* buffer, std::size_t size, const wchar_t* name) {
    const std::size_t count = std::wcstombs(buffer, name, size);
    if (count == static_cast<std::size_t>(-1) || count >= size) {
        buffer[0] = '\0';
        return false;
    }
    return true;
}

}  // namespace zubo
