/*
 * Finds a sans-serif font file, loads it at a fixed pixel height and turns characters into one-bit
 * glyph masks. Get hands out only a font whose Load succeeded, so the metrics and the face are
 * ready before GlyphOf can be called. GlyphOf renders a character on its first request and serves
 * it from the cache afterwards.
 */
#include "platform/gdi/system_font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/device_object.h"

namespace zubo::device {
namespace {

// The file of the face that fontconfig picks for "sans-serif"; empty when there is none.
std::string SansSerifFile() {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    std::string file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    // The substitutions fill in the configuration's rules and the default values that FcFontMatch
    // expects in a pattern.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
        FcChar8* path = nullptr;
        // The path belongs to the match pattern, so it is copied into the string before that
        // pattern is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) file = reinterpret_cast<char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return file;
}

class FreeTypeFont final : public SystemFont {
public:
    ~FreeTypeFont() override {
        // The face belongs to the library and must go first. The null checks cover a Load that
        // stopped halfway.
        if (face_) FT_Done_Face(face_);
        if (library_) FT_Done_FreeType(library_);
    }

    bool Load(const std::string& file) {
        if (file.empty() || FT_Init_FreeType(&library_) != 0) return false;
        if (FT_New_Face(library_, file.c_str(), 0, &face_) != 0) return false;
        if (FT_Set_Pixel_Sizes(face_, 0, kSystemFontPixels) != 0) return false;
        // Metrics are in 1/64 pixel; adding 63 before the shift rounds up, so 705 (just over 11
        // pixels) becomes 12.
        ascent_ = static_cast<int>((face_->size->metrics.ascender + 63) >> 6);
        // The descender is negative below the baseline, hence the sign change before rounding up.
        cellHeight_ = ascent_ + static_cast<int>((-face_->size->metrics.descender + 63) >> 6);
        return true;
    }

    const Glyph& GlyphOf(wchar_t character) override {
        auto found = glyphs_.find(character);
        // References to unordered_map elements survive rehashing, so glyphs returned earlier stay
        // valid as the cache grows.
        if (found == glyphs_.end()) found = glyphs_.emplace(character, Render(character)).first;
        return found->second;
    }

    int Ascent() const override { return ascent_; }
    int CellHeight() const override { return cellHeight_; }

private:
    Glyph Render(wchar_t character) const {
        Glyph glyph;
        const FT_UInt index = FT_Get_Char_Index(face_, static_cast<FT_ULong>(character));
        if (FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return glyph;
        const FT_GlyphSlot slot = face_->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        glyph.width = static_cast<int>(bitmap.width);
        glyph.rows = static_cast<int>(bitmap.rows);
        // Adding 32, half a pixel, rounds the advance to the nearest whole pixel.
        glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.rows);
        for (int row = 0; row < glyph.rows; ++row) {
            // Rows are found through the pitch, since it may include padding beyond the glyph's
            // width.
            const unsigned char* bits = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
            for (int column = 0; column < glyph.width; ++column) {
                // The leftmost pixel is a byte's highest bit: column 10 is bit 5 of byte 1.
                glyph.coverage[static_cast<std::size_t>(row) * glyph.width + column] = (bits[column >> 3] >> (7 - (column & 7))) & 1;
            }
        }
        return glyph;
    }

    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    int ascent_ = 0;
    int cellHeight_ = 0;
    std::unordered_map<wchar_t, Glyph> glyphs_;
};

}  // namespace

SystemFont* SystemFont::Get() {
    // Loaded once per device: its glyph cache grows as text is drawn.
    struct Loaded {
        std::unique_ptr<FreeTypeFont> font = [] {
            auto loaded = std::make_unique<FreeTypeFont>();
            return loaded->Load(SansSerifFile()) ? std::move(loaded) : nullptr;
        }();
    };
    return CurrentPart<Loaded>(DevicePart::SystemFont).font.get();
}

}  // namespace zubo::device
