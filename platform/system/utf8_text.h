#pragma once
// Wide device text as UTF-8 for the host, whatever the locale.
#include <string>

namespace zubo::device {

// The wide text in UTF-8; characters that are no Unicode scalar value become U+FFFD. Null gives "".
std::string Utf8Text(const wchar_t* text);

}  // namespace zubo::device
