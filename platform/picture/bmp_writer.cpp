/*
 * Writes a screen picture of three bytes per pixel as a BMP file. The header is built in memory
 * and written first, then the rows from the last to the first, each rearranged in one reused
 * buffer. All of it goes to a replacement file, which is committed only when every write was
 * complete.
 */
#include <array>
#include <cstdio>

#include "platform/files/replacement_file.h"
#include "platform/picture/picture_files.h"

namespace zubo::picture {

namespace {

constexpr int kHeaderBytes = 54;
// BMP rows fill up to a multiple of four bytes. A width of 240 gives 720, which needs no filling;
// 241 would give 723, rounded up to 724.
constexpr int kRowBytes = (device::kScreenWidth * 3 + 3) / 4 * 4;
constexpr int kPixelsPerMetre = 2835;  // 72 dots per inch

// Stores the lowest byte first whatever the host's byte order: 54 in four bytes becomes 54, 0, 0,
// 0.
void PutLittleEndian(std::array<std::uint8_t, kHeaderBytes>& header, int offset, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) header[static_cast<std::size_t>(offset + i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The file header and the 40-byte information header of an uncompressed, bottom-up 24-bit BMP.
std::array<std::uint8_t, kHeaderBytes> BmpHeader() {
    constexpr std::uint32_t imageBytes = kRowBytes * device::kScreenHeight;
    // Fields not set below stay zero, among them the compression, where zero means none.
    std::array<std::uint8_t, kHeaderBytes> header{};
    header[0] = 'B';
    header[1] = 'M';
    PutLittleEndian(header, 2, kHeaderBytes + imageBytes, 4);
    PutLittleEndian(header, 10, kHeaderBytes, 4);
    PutLittleEndian(header, 14, 40, 4);
    PutLittleEndian(header, 18, device::kScreenWidth, 4);
    // A positive height declares the rows bottom-up, so WriteBmp has to begin with the last one.
    PutLittleEndian(header, 22, device::kScreenHeight, 4);
    PutLittleEndian(header, 26, 1, 2);
    PutLittleEndian(header, 28, 24, 2);
    PutLittleEndian(header, 34, imageBytes, 4);
    PutLittleEndian(header, 38, kPixelsPerMetre, 4);
    PutLittleEndian(header, 42, kPixelsPerMetre, 4);
    return header;
}

}  // namespace

bool WriteBmp(const std::string& file, const std::vector<std::uint8_t>& rgb) {
    if (rgb.size() != static_cast<std::size_t>(device::kScreenPixels) * 3) return false;
    device::ReplacementFile replacement(file, "wb");
    std::FILE* const out = replacement.Stream();
    if (!out) return false;
    const std::array<std::uint8_t, kHeaderBytes> header = BmpHeader();
    bool written = std::fwrite(header.data(), 1, header.size(), out) == header.size();
    // The loop fills only the pixels' bytes, so padding at the row's end would stay zero.
    std::array<std::uint8_t, kRowBytes> row{};
    for (int y = device::kScreenHeight - 1; written && y >= 0; --y) {
        const std::uint8_t* source = rgb.data() + static_cast<std::size_t>(y) * device::kScreenWidth * 3;
        for (int x = 0; x < device::kScreenWidth; ++x) {
            // BMP keeps blue first and red last, so the outer two bytes change places.
            row[static_cast<std::size_t>(x * 3)] = source[x * 3 + 2];
            row[static_cast<std::size_t>(x * 3 + 1)] = source[x * 3 + 1];
            row[static_cast<std::size_t>(x * 3 + 2)] = source[x * 3];
        }
        written = std::fwrite(row.data(), 1, row.size(), out) == row.size();
    }
    // A picture cut short would pass for a wrong screen: it never takes the file's place.
    return written && replacement.Commit();
}

}  // namespace zubo::picture
