/*
 * Expands 16-bit screen pixels to three bytes each, in the order red, green, blue, and saves them
 * in the image format that the file name's ending selects.
 */
#include "platform/runtime/screenshot.h"

#include <cctype>

namespace zubo::runtime {

namespace {

// Repeating the top bits in the low ones reaches the full range: 31 gives 248 | 7 = 255, where the
// shift alone would stop at 248.
constexpr std::uint8_t Widen5(unsigned field) { return static_cast<std::uint8_t>(field << 3 | field >> 2); }
constexpr std::uint8_t Widen6(unsigned field) { return static_cast<std::uint8_t>(field << 2 | field >> 4); }

}  // namespace

std::optional<ShotFormat> ShotFormatOf(const std::string& file) {
    // A bare ".png" names no file.
    if (file.size() < 5) return std::nullopt;
    std::string extension = file.substr(file.size() - 4);
    // Without the cast, a byte above 127 could reach tolower as a negative value, which is
    // undefined.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".png") return ShotFormat::Png;
    if (extension == ".bmp") return ShotFormat::Bmp;
    return std::nullopt;
}

std::vector<std::uint8_t> ScreenToRgb(const std::uint16_t* screen, device::PixelFormat format) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(static_cast<std::size_t>(device::kScreenPixels) * 3);
    const bool is565 = format == device::PixelFormat::Rgb565;
    for (int i = 0; i < device::kScreenPixels; ++i) {
        const unsigned pixel = screen[i];
        if (is565) {
            rgb.push_back(Widen5(pixel >> 11 & 31));
            rgb.push_back(Widen6(pixel >> 5 & 63));
        } else {
            // Here red sits one bit lower, green has five bits and the top bit is ignored.
            rgb.push_back(Widen5(pixel >> 10 & 31));
            rgb.push_back(Widen5(pixel >> 5 & 31));
        }
        rgb.push_back(Widen5(pixel & 31));
    }
    return rgb;
}

bool WriteScreenshot(const std::string& file, const std::uint16_t* screen, device::PixelFormat format) {
    const std::vector<std::uint8_t> rgb = ScreenToRgb(screen, format);
    const std::optional<ShotFormat> shotFormat = ShotFormatOf(file);
    // An unknown ending fails before either writer is called.
    if (!shotFormat) return false;
    return *shotFormat == ShotFormat::Bmp ? WriteBmp(file, rgb) : WritePng(file, rgb);
}

}  // namespace zubo::runtime
