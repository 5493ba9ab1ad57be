#include "platform/core/presenter.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/core/device.h"
#include "platform/host/backend.h"

namespace zubo::device {

namespace {

constexpr std::uint32_t kMinimumInterval = 16;

struct PresentedScreen {
    std::array<std::uint16_t, kScreenPixels> pixels{};
    std::uint32_t presentedAt = 0;
    bool presentedOnce = false;
};

PresentedScreen& Presented() {
    static PresentedScreen presented;
    return presented;
}

}  // namespace

void PresentIfChanged() {
    PresentedScreen& presented = Presented();
    const std::uint32_t now = Milliseconds();
    // The time test comes first: it is cheap, and the comparison of 153,600 bytes is not.
    if (presented.presentedOnce && now - presented.presentedAt < kMinimumInterval) return;
    const std::uint16_t* screen = ScreenPixels();
    if (std::equal(screen, screen + kScreenPixels, presented.pixels.begin())) return;
    host::ActiveBackend().present(screen);
    std::copy(screen, screen + kScreenPixels, presented.pixels.begin());
    presented.presentedAt = now;
    presented.presentedOnce = true;
}

}  // namespace zubo::device
