/*
 * Turns the 16-bit screen into RGB bytes and picks the picture writer from the last four
 * characters of the file name.
 */
#include "platform/picture/picture_files.h"

#include <algorithm>
#include <cctype>

#include "platform/core/pixel_widening.h"

namespace zubo::picture {

std::optional<ShotFormat> ShotFormatOf(const std::string& file) {
    // A bare ".png" names no file, and a NUL would cut the name the system sees short of its extension.
    if (file.size() < 5 || HoldsControlBytes(file)) return std::nullopt;
    // At least five characters are certain here, so the subtraction cannot wrap; "a.PNG" gives
    // ".PNG", lowered to ".png" below.
    std::string extension = file.substr(file.size() - 4);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".png") return ShotFormat::Png;
    if (extension == ".bmp") return ShotFormat::Bmp;
    return std::nullopt;
}

bool HoldsControlBytes(const std::string& file) {
    return std::any_of(file.begin(), file.end(), [](char c) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and count as below
        // 0x20 without this cast.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

std::vector<std::uint8_t> ScreenToRgb(const std::uint16_t* screen, device::PixelFormat format) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(static_cast<std::size_t>(device::kScreenPixels) * 3);
    for (int i = 0; i < device::kScreenPixels; ++i) {
        const std::uint32_t widened = device::WidenPixel(screen[i], format);
        // Red is in bits 16 to 23, green in 8 to 15, blue in 0 to 7; the casts drop the higher
        // bits, so 0x12ABCD gives 0x12, 0xAB, 0xCD.
        rgb.push_back(static_cast<std::uint8_t>(widened >> 16));
        rgb.push_back(static_cast<std::uint8_t>(widened >> 8));
        rgb.push_back(static_cast<std::uint8_t>(widened));
    }
    return rgb;
}

bool WriteScreenshot(const std::string& file, const std::uint16_t* screen, device::PixelFormat format) {
    const std::vector<std::uint8_t> rgb = ScreenToRgb(screen, format);
    const std::optional<ShotFormat> shotFormat = ShotFormatOf(file);
    if (!shotFormat) return false;
    return *shotFormat == ShotFormat::Bmp ? WriteBmp(file, rgb) : WritePng(file, rgb);
}

}  // namespace zubo::picture
