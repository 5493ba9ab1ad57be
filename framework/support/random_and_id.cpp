/*
 * Builds non-negative random numbers from rand() and hands out ids from a global counter.
 */
#include <cstdlib>

#include "framework/support/packed_draws.h"
#include "framework/support/string_utils.h"

namespace zubo {

std::int32_t g_nextId = 1;

std::int32_t Random31() {
    std::uint32_t packed = 0;
    // rand() guarantees only 15 bits, so each draw gives its low byte; the first ends up highest.
    for (int draw = 0; draw < 4; ++draw) packed = packed << 8 | (static_cast<std::uint32_t>(std::rand()) & 0xFF);
    return PackedDrawsMagnitude(packed);
}

std::int32_t PackedDrawsMagnitude(std::uint32_t packed) {
    if (packed == 0x80000000u) return 0;
    const auto value = static_cast<std::int32_t>(packed);
    // 0xFFFFFFFF is -1 and gives 1; the one value whose negation overflows has already returned.
    return value < 0 ? -value : value;
}

std::int32_t NextId() { return g_nextId++; }

}  // namespace zubo
