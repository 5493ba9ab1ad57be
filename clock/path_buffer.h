#pragma once
// Paths built in the clock's fixed buffers, refused rather than cut short when they do not fit.
#include <cstddef>

namespace zubo {

constexpr std::size_t kPathBufferSize = 512;

// Writes first + second + third into buffer (size bytes with the terminator); false, leaving an
// empty string, when the whole path does not fit, so that a longer path never becomes another one.
bool JoinPath(char* buffer, std::size_t size, const char* first, const char* second, const char* third = "");

// Widens a narrow path into a wide buffer of size characters; false when it does not convert or fit.
bool WidenPath(wchar_t* buffer, std::size_t size, const char* path);

// Narrows a wide entry name into a narrow buffer of size bytes; false when it does not convert or fit.
bool NarrowName(char* buffer, std::size_t size, const wchar_t* name);

}  // namespace zubo
