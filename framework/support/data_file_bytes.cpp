/*
 * Moves raw blocks and little-endian integers of n bytes between memory and the stream, refusing
 * once failed is set. A block counts as one item, so a partial transfer gives false.
 */
#include "framework/support/data_file.h"

namespace zubo {

// A size below 1 is refused: as an unsigned item size it would let fread write past the buffer.
bool DataFile::ReadBlock(void* buffer, std::int32_t n) {
    if (failed || n < 1) return false;
    return fread(buffer, static_cast<std::size_t>(n), 1, stream) == 1;
}

bool DataFile::WriteBlock(const void* data, std::int32_t n) {
    if (failed || n < 1) return false;
    return fwrite(data, static_cast<std::size_t>(n), 1, stream) == 1;
}

bool DataFile::ReadIntLE(std::int32_t* out, std::int32_t n) {
    if (failed || n < 1) return false;
    std::uint32_t value = 0;
    *out = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        std::uint8_t byte = 0;
        if (fread(&byte, 1, 1, stream) != 1) return false;
        // Bytes from the fifth on are consumed but dropped, and nothing is sign-extended: FF FF
        // read with n = 2 gives 65535.
        if (i < 4) value |= static_cast<std::uint32_t>(byte) << (8 * i);
        *out = static_cast<std::int32_t>(value);
    }
    return true;
}

bool DataFile::WriteIntLE(std::int32_t value, std::int32_t n) {
    if (failed || n < 1) return false;
    for (std::int32_t i = 0; i < n; ++i) {
        const auto byte = static_cast<std::uint8_t>(value & 0xFF);
        if (fwrite(&byte, 1, 1, stream) != 1) return false;
        // The shift keeps the sign, so beyond four bytes a negative value is padded with FF.
        value >>= 8;
    }
    return true;
}

}  // namespace zubo
