#include "framework/support/scramble_offset.h"

namespace zubo {

namespace {

// P(p, k1, k2, r) = 2654435761 p + 40503 p^2 + 2246822519 k1 (p + 1) + 3266489917 k2 r + k1 k2
//                   + 374761393, in wrapping 32-bit arithmetic. Files scrambled with another P
// cannot be read back, so it never changes.
std::int32_t ScramblePolynomial(std::int32_t position, std::int32_t key1, std::int32_t key2, std::int32_t remaining) {
    const auto p = static_cast<std::uint32_t>(position);
    const auto k1 = static_cast<std::uint32_t>(key1);
    const auto k2 = static_cast<std::uint32_t>(key2);
    const auto r = static_cast<std::uint32_t>(remaining);
    const std::uint32_t value = 2654435761u * p + 40503u * p * p + 2246822519u * k1 * (p + 1u) +
                                3266489917u * k2 * r + k1 * k2 + 374761393u;
    return static_cast<std::int32_t>(value);
}

}  // namespace

std::int32_t ScrambleOffset(std::int32_t position, std::int32_t key1, std::int32_t key2, std::int32_t remaining) {
    const std::int32_t v = ScramblePolynomial(position, key1, key2, remaining);
    // The magnitude as unsigned, so the most negative value has one too.
    const std::uint32_t magnitude = v < 0 ? 0u - static_cast<std::uint32_t>(v) : static_cast<std::uint32_t>(v);
    return static_cast<std::int32_t>(magnitude % static_cast<std::uint32_t>(remaining));
}

}  // namespace zubo
