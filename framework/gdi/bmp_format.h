#pragma once
// The fields of a BMP file's 14-byte file header and 40-byte info header, little-endian.
#include <cstdint>

namespace zubo::bmp {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr int kHeadersSize = kFileHeaderSize + kInfoHeaderSize;
constexpr std::uint16_t kSignature = 19778;  // the letters B and M

// Offsets from the start of the file.
constexpr int kSignatureAt = 0;
constexpr int kFileSizeAt = 2;
constexpr int kPixelOffsetAt = 10;
constexpr int kInfoSizeAt = 14;
constexpr int kWidthAt = 18;
constexpr int kHeightAt = 22;
constexpr int kPlanesAt = 26;
constexpr int kBitsPerPixelAt = 28;
constexpr int kCompressionAt = 30;

inline std::uint32_t Read32(const std::uint8_t* bytes, int at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

inline std::uint16_t Read16(const std::uint8_t* bytes, int at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

inline void Write32(std::uint8_t* bytes, int at, std::uint32_t value) {
    for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<std::uint8_t>(value >> (8 * k));
}

inline void Write16(std::uint8_t* bytes, int at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace zubo::bmp
