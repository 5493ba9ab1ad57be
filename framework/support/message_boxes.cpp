#include <charconv>

#include "framework/support/platform_helpers.h"
#include "framework/support/string_utils.h"
#include "platform/api/system.h"

namespace zubo {

namespace {

constexpr int kNumberTextSize = 256;

}  // namespace

void ShowMessage(const char* text) { ShowMessageWithCaption(text, "Message Log"); }

void ShowMessageWithCaption(const char* text, const char* caption) {
    wchar_t* const wideText = NewWideString(text);
    wchar_t* const wideCaption = NewWideString(caption);
    MessageBoxW(nullptr, wideText, wideCaption, MB_OK);
    delete[] wideCaption;
    delete[] wideText;
}

// to_chars writes what "%d" prints, without the C library's stream functions.
void ShowInt(std::int32_t value) {
    char text[kNumberTextSize] = {};
    std::to_chars(text, text + kNumberTextSize - 1, value);
    ShowMessage(text);
}

// Fixed with precision 6 is exactly what "%f" prints.
void ShowFloat(float value) {
    char text[kNumberTextSize] = {};
    std::to_chars(text, text + kNumberTextSize - 1, static_cast<double>(value), std::chars_format::fixed, 6);
    ShowMessage(text);
}

}  // namespace zubo
