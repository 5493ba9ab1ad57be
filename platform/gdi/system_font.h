#pragma once
// The device's one font: a system sans-serif face found through fontconfig, rendered by FreeType
// as one-bit glyphs so that text is the same on every run.
#include <cstdint>
#include <vector>

namespace zubo::device {

struct Glyph {
    int left = 0;     // from the pen position to the first column
    int top = 0;      // from the baseline up to the first row
    int width = 0;
    int rows = 0;
    int advance = 0;  // pixels the pen moves on
    std::vector<std::uint8_t> coverage;  // width x rows, 1 where the glyph sets the pixel
};

class SystemFont {
public:
    // The loaded font; null when no font could be found or loaded.
    static SystemFont* Get();
    virtual ~SystemFont() = default;
    // The glyph of a character (an empty glyph for one the face lacks).
    virtual const Glyph& GlyphOf(wchar_t character) = 0;
    // Pixels from the top of a text cell to the baseline, and the cell's height.
    virtual int Ascent() const = 0;
    virtual int CellHeight() const = 0;
};

// The text's pixel height at which the system font is drawn.
constexpr int kSystemFontPixels = 12;

}  // namespace zubo::device
