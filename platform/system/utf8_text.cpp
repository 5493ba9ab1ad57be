/*
 * Encodes wide text as UTF-8 one character at a time, replacing invalid values first so that the
 * encoder needs at most four bytes.
 */
#include "platform/system/utf8_text.h"

namespace zubo::device {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

char32_t ScalarValue(wchar_t character) {
    const auto value = static_cast<char32_t>(character);
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    return value > 0x10FFFF || surrogate ? kReplacement : value;
}

void AppendUtf8(std::string& out, char32_t value) {
    if (value < 0x80) {
        out += static_cast<char>(value);
        return;
    }
    // The number of continuation bytes, six bits each: U+20AC gives 2, so the lead is 0xE0 | 0x2 =
    // 0xE2, followed by 0x82 and 0xAC.
    const int tail = value < 0x800 ? 1 : value < 0x10000 ? 2 : 3;
    constexpr unsigned char kLead[] = {0, 0xC0, 0xE0, 0xF0};
    out += static_cast<char>(kLead[tail] | (value >> (6 * tail)));
    for (int shift = 6 * (tail - 1); shift >= 0; shift -= 6) out += static_cast<char>(0x80 | ((value >> shift) & 0x3F));
}

}  // namespace

std::string Utf8Text(const wchar_t* text) {
    std::string out;
    if (!text) return out;
    for (; *text; ++text) AppendUtf8(out, ScalarValue(*text));
    return out;
}

}  // namespace zubo::device
