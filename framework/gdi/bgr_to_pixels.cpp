#include "framework/gdi/bgr_to_pixels.h"

#include "framework/graphics/pixel.h"

namespace zubo {

namespace {

// MakePixel's single-precision truncation of a level to 5 and 6 bits is (level * 249) >> 11 and
// (level * 253) >> 10: the high half of a 16-bit product, which vector units take for 8 pixels in
// one step. The tables decide whether it applies: see FormulaOfTables.
std::uint16_t HighHalf(std::uint16_t level, std::uint16_t factor) {
    return static_cast<std::uint16_t>((static_cast<std::uint32_t>(level) * factor) >> 16);
}
std::uint16_t Field5(std::uint16_t level) { return HighHalf(level, 249 << 5); }
std::uint16_t Field6(std::uint16_t level) { return HighHalf(level, 253 << 6); }

struct Rgb565 {
    static std::uint16_t Pixel(std::uint16_t red, std::uint16_t green, std::uint16_t blue) {
        return static_cast<std::uint16_t>(Field5(red) << 11 | Field6(green) << 5 | Field5(blue));
    }
};

struct Rgb555 {
    static std::uint16_t Pixel(std::uint16_t red, std::uint16_t green, std::uint16_t blue) {
        return static_cast<std::uint16_t>(Field5(red) << 10 | Field5(green) << 5 | Field5(blue));
    }
};

constexpr int kBlock = 16;

// Blocks of a fixed 16 pixels, which compilers turn into vector code with no scalar remainder.
template <typename Layout>
[[gnu::always_inline]] inline void ConvertByFormula(const std::uint8_t* __restrict bgr, std::uint16_t* __restrict row, int width) {
    int x = 0;
    for (; x + kBlock <= width; x += kBlock) {
        const std::uint8_t* block = bgr + 3 * x;
        for (int k = 0; k < kBlock; ++k) row[x + k] = Layout::Pixel(block[3 * k + 2], block[3 * k + 1], block[3 * k]);
    }
    for (; x < width; ++x) row[x] = Layout::Pixel(bgr[3 * x + 2], bgr[3 * x + 1], bgr[3 * x]);
}

// The byte shuffles these loops need come with SSSE3 on x86, where machines without it take the
// tables; elsewhere (aarch64 has its vector unit always) the loops are built for the target as it is.
#if defined(__x86_64__) || defined(__i386__)
template <typename Layout>
__attribute__((target("ssse3"))) void ConvertByFormulaVector(const std::uint8_t* bgr, std::uint16_t* row, int width) {
    ConvertByFormula<Layout>(bgr, row, width);
}

bool HasVectorShuffles() {
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}
#else
template <typename Layout>
void ConvertByFormulaVector(const std::uint8_t* bgr, std::uint16_t* row, int width) {
    ConvertByFormula<Layout>(bgr, row, width);
}

bool HasVectorShuffles() { return true; }
#endif

}  // namespace

ChannelPixels::ChannelPixels() {
    for (int level = 0; level < 256; ++level) {
        red_[level] = MakePixel(level, 0, 0);
        green_[level] = MakePixel(0, level, 0);
        blue_[level] = MakePixel(0, 0, level);
    }
    formula_ = FormulaOfTables();
}

// MakePixel depends on nothing but the channels and the display's format flags.
const ChannelPixels& ChannelPixels::OfCurrentLayout() {
    static ChannelPixels tables;
    static DWORD format = g_displayProps.ffFormat;
    if (format != g_displayProps.ffFormat) {
        format = g_displayProps.ffFormat;
        tables = ChannelPixels();
    }
    return tables;
}

// The formula that gives every entry of the tables exactly, if one does; else the tables serve.
ChannelPixels::Formula ChannelPixels::FormulaOfTables() const {
    bool is565 = true;
    bool is555 = true;
    for (std::uint16_t level = 0; level < 256; ++level) {
        is565 = is565 && red_[level] == Rgb565::Pixel(level, 0, 0) && green_[level] == Rgb565::Pixel(0, level, 0) &&
                blue_[level] == Rgb565::Pixel(0, 0, level);
        is555 = is555 && red_[level] == Rgb555::Pixel(level, 0, 0) && green_[level] == Rgb555::Pixel(0, level, 0) &&
                blue_[level] == Rgb555::Pixel(0, 0, level);
    }
    return is565 ? Formula::Rgb565 : is555 ? Formula::Rgb555 : Formula::Table;
}

void ChannelPixels::ConvertRow(const std::uint8_t* bgr, std::uint16_t* row, int width) const {
    if (formula_ == Formula::Rgb565 && HasVectorShuffles()) return ConvertByFormulaVector<Rgb565>(bgr, row, width);
    if (formula_ == Formula::Rgb555 && HasVectorShuffles()) return ConvertByFormulaVector<Rgb555>(bgr, row, width);
    for (int x = 0; x < width; ++x, bgr += 3) row[x] = (*this)(bgr[2], bgr[1], bgr[0]);
}

}  // namespace zubo
