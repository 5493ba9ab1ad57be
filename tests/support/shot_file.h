#pragma once
// The pixels of a screenshot that the real program wrote.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/read_text.h"

namespace zubo::test {

// The 240 x 320 pixels of a 24-bit bottom-up BMP screenshot as 0xRRGGBB, top row first; empty when
// the file is no such picture.
inline std::vector<std::uint32_t> ReadShot(const std::filesystem::path& file) {
    const std::string bytes = ReadText(file);
    std::vector<std::uint32_t> pixels;
    constexpr std::size_t kRow = 240 * 3;
    if (bytes.size() != 54 + kRow * 320) return pixels;
    for (int y = 0; y < 320; ++y) {
        const auto* row = reinterpret_cast<const unsigned char*>(bytes.data()) + 54 + (319 - y) * kRow;
        for (int x = 0; x < 240; ++x) pixels.push_back(row[x * 3 + 2] << 16 | row[x * 3 + 1] << 8 | row[x * 3]);
    }
    return pixels;
}

}  // namespace zubo::test
