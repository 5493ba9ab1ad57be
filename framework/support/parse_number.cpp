#include "framework/support/string_utils.h"

namespace zubo {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Each fraction digit adds digit x scale with the scale multiplied by 0.1 per digit (never a
// division), so a value's last bits are the same in every build.
bool ParseNumber(const char* text, double* out) {
    *out = 0.0;
    double sign = 1.0;
    int i = 0;
    if (!IsDigit(text[0])) {
        if (text[0] != '-') return false;
        sign = -1.0;
        i = 1;
    }
    for (; IsDigit(text[i]); ++i) *out = *out * 10.0 + (text[i] - '0');
    if (text[i] == '.') {
        double scale = 0.1;
        for (++i; IsDigit(text[i]); ++i) {
            *out = *out + (text[i] - '0') * scale;
            scale = scale * 0.1;
        }
    }
    *out = *out * sign;
    return true;
}

}  // namespace zubo
