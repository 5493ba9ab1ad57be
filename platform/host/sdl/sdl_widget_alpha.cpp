#include "platform/host/sdl/sdl_widget_alpha.h"

#include "platform/core/device.h"

namespace zubo::host {

namespace {

constexpr int kDialRadius = 120;
constexpr int kSamples = 4;  // a side of the grid of samples in a pixel

}  // namespace

int DialCoverage(const ScreenPlacement& placement, int x, int y) {
    // In units of 1 / (2 kSamples) window pixel, so that every sample point is a whole number.
    constexpr long kUnit = 2 * kSamples;
    const long scale = placement.scale;
    const long centreX = (2L * placement.left + device::kScreenWidth * scale) * kSamples;
    const long centreY = (2L * placement.top + device::kScreenHeight * scale) * kSamples;
    const long radius = kDialRadius * scale * kUnit;
    const long pixelX = x * kUnit + kSamples - centreX;
    const long pixelY = y * kUnit + kSamples - centreY;
    const long distanceSquared = pixelX * pixelX + pixelY * pixelY;
    // Pixels well inside or outside the circle need no samples (a pixel's half diagonal is below 1).
    const long inner = radius - kUnit;
    const long outer = radius + kUnit;
    if (inner > 0 && distanceSquared <= inner * inner) return 255;
    if (distanceSquared > outer * outer) return 0;
    int inside = 0;
    for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
            const long dx = x * kUnit + 2 * sx + 1 - centreX;
            const long dy = y * kUnit + 2 * sy + 1 - centreY;
            inside += dx * dx + dy * dy <= radius * radius;
        }
    }
    return (inside * 255 + kSamples * kSamples / 2) / (kSamples * kSamples);
}

std::uint32_t WithAlpha(std::uint32_t pixel, int alpha) {
    const auto channel = [&](int shift) {
        return ((pixel >> shift & 0xFF) * static_cast<std::uint32_t>(alpha) + 127) / 255 << shift;
    };
    return static_cast<std::uint32_t>(alpha) << 24 | channel(16) | channel(8) | channel(0);
}

}  // namespace zubo::host
