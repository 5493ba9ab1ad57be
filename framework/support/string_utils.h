#pragma once
// Small jobs on the framework's narrow strings and file names, and their conversion to and from the
// system's wide strings.
#include <cstdint>

namespace zubo {

// The process-wide counter behind NextId; 1 before the first call.
extern std::int32_t g_nextId;

// True when the device file at path can be opened for reading; false for any reason it cannot.
bool FileExists(const char* path);
// The index of the last '.' in text; -1 when there is none.
std::int32_t LastDotIndex(const char* text);
// True when the text after the last dot of path (the whole path without a dot) equals extension,
// given without its dot, apart from letter case.
bool ExtensionEquals(const char* path, const char* extension);
// Reads an optional '-', decimal digits and an optional fraction from the start of text into *out;
// false (and *out 0.0) when text starts with neither a digit nor '-'.
bool ParseNumber(const char* text, double* out);
// A random value in 0 ... 2^31 - 1 from four rand() draws; the one draw with only the sign bit set
// gives 0.
std::int32_t Random31();
// The current value of g_nextId, which then grows by one: 1, 2, 3, ...
std::int32_t NextId();
// -1, 0 or 1 as a sorts before, equal to or after b, letters compared in lower case and every byte
// as a signed 8-bit value.
int CompareNoCase(const char* a, const char* b);
// True when text begins with prefix, byte for byte; an empty prefix gives true.
bool StartsWith(const char* text, const char* prefix);
// A new narrow copy of the wide text (free it with delete[]); null when the allocation fails, ""
// when a character cannot be narrowed.
char* NewNarrowString(const wchar_t* text);
// A new wide copy of the narrow text (free it with delete[]); null when the allocation fails, ""
// when the text is no valid multibyte string.
wchar_t* NewWideString(const char* text);
// Narrows text into destination, which holds wcslen(text) + 1 bytes; "" when the narrow form does
// not fit there or a character cannot be narrowed.
void WideToNarrow(char* destination, const wchar_t* text);
// Widens text into destination, which holds strlen(text) + 1 wide characters; "" when text is no
// valid multibyte string.
void NarrowToWide(wchar_t* destination, const char* text);

}  // namespace zubo
