#include "framework/graphics/pixel.h"

namespace zubo {

GXDisplayProperties g_displayProps{};
std::uint16_t g_colorKey = 0;

namespace {

enum class Layout { k565, k555, kNone };

// The layout that the display's format flags name; 5-6-5 wins when both flags are set.
Layout CurrentLayout() {
    const DWORD format = g_displayProps.ffFormat;
    if (format & kfDirect565) return Layout::k565;
    if (format & kfDirect555) return Layout::k555;
    return Layout::kNone;
}

// An 8-bit channel scaled to a field whose top level is top, in single precision, truncated.
int ScaleToField(int channel, float top) {
    return static_cast<int>(static_cast<float>(channel) * (1.0f / 255.0f) * top);
}

// A field value scaled back to 8 bits, in single precision, truncated.
int ScaleFromField(int field, float inverseTop) {
    return static_cast<int>(static_cast<float>(field) * inverseTop * 255.0f);
}

}  // namespace

std::uint16_t MakePixel(int red, int green, int blue) {
    switch (CurrentLayout()) {
    case Layout::k565:
        return static_cast<std::uint16_t>((ScaleToField(red, 31.0f) << 11) | (ScaleToField(green, 63.0f) << 5) |
                                          ScaleToField(blue, 31.0f));
    case Layout::k555:
        return static_cast<std::uint16_t>((ScaleToField(red, 31.0f) << 10) | (ScaleToField(green, 31.0f) << 5) |
                                          ScaleToField(blue, 31.0f));
    case Layout::kNone:
        break;
    }
    return static_cast<std::uint16_t>(red | green | blue);
}

void SplitPixel(std::uint16_t pixel, int& red, int& green, int& blue) {
    constexpr float kInverse31 = 1.0f / 31.0f;
    constexpr float kInverse63 = 1.0f / 63.0f;
    switch (CurrentLayout()) {
    case Layout::k565:
        red = ScaleFromField(pixel >> 11, kInverse31);
        green = ScaleFromField((pixel >> 5) & 63, kInverse63);
        blue = ScaleFromField(pixel & 31, kInverse31);
        return;
    case Layout::k555:
        red = ScaleFromField((pixel >> 10) & 31, kInverse31);
        green = ScaleFromField((pixel >> 5) & 31, kInverse31);
        blue = ScaleFromField(pixel & 31, kInverse31);
        return;
    case Layout::kNone:
        return;
    }
}

}  // namespace zubo
