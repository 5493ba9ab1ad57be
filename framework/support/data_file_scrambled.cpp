#include <utility>
#include <vector>

#include "framework/support/data_file.h"
#include "framework/support/scramble_offset.h"

namespace zubo {

// Each swap pairs a byte with itself or a later one, so reading undoes writing by taking the
// writer's swaps in reverse order.
bool DataFile::WriteScrambled(const void* data, std::int32_t n, std::int32_t key1, std::int32_t key2) {
    if (failed) return false;
    const auto* const bytes = static_cast<const std::uint8_t*>(data);
    std::vector<std::uint8_t> copy(bytes, bytes + (n > 0 ? n : 0));
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t j = i + ScrambleOffset(i, key1, key2, n - i);
        std::swap(copy[static_cast<std::size_t>(i)], copy[static_cast<std::size_t>(j)]);
    }
    WriteBlock(copy.data(), n);
    return true;
}

bool DataFile::ReadScrambled(void* buffer, std::int32_t n, std::int32_t key1, std::int32_t key2) {
    if (failed || !buffer) return false;
    ReadBlock(buffer, n);
    auto* const bytes = static_cast<std::uint8_t*>(buffer);
    for (std::int32_t p = n - 1; p >= 0; --p) {
        const std::int32_t j = p + ScrambleOffset(p, key1, key2, n - p);
        std::swap(bytes[p], bytes[j]);
    }
    return true;
}

}  // namespace zubo
