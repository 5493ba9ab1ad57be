#include "platform/core/presenter.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/core/backlight.h"
#include "platform/core/device.h"
#include "platform/core/device_object.h"
#include "platform/core/host_input.h"
#include "platform/core/idle_wait.h"
#include "platform/gx/gx_state.h"
#include "platform/host/backend.h"

namespace zubo::device {

namespace {

constexpr std::uint32_t kMinimumInterval = 16;
// An unchanged screen is compared again only after this long, so polling stays cheap.
constexpr std::uint32_t kCheckInterval = 4;

struct PresentedScreen {
    std::array<std::uint16_t, kScreenPixels> pixels{};
    std::uint32_t presentedAt = 0;
    std::uint32_t checkedAt = 0;
    bool presentedOnce = false;
};

PresentedScreen& Presented() { return CurrentPart<PresentedScreen>(DevicePart::Presenter); }

}  // namespace

void PresentIfChanged() {
    // A suspended display keeps showing its last picture, and a screen nobody sees needs no present.
    if (IsDisplaySuspended() || !host::ActiveBackend().presents) return;
    PresentedScreen& presented = Presented();
    const std::uint32_t now = Milliseconds();
    // The time test comes first: it is cheap, and the comparison of 153,600 bytes is not.
    if (presented.presentedOnce && now - presented.presentedAt < kMinimumInterval) return;
    if (presented.presentedOnce && now - presented.checkedAt < kCheckInterval) return;
    presented.checkedAt = now;
    // A backlight that changed shows on the same screen memory, so it needs a present of its own.
    const bool backlightChanged = UpdateBacklight();
    const std::uint16_t* screen = ScreenPixels();
    if (!backlightChanged && std::equal(screen, screen + kScreenPixels, presented.pixels.begin())) return;
    if (!host::PresentScreen(screen)) {
        HostDisplayLost();
        return;
    }
    NoteDeviceActivity();
    std::copy(screen, screen + kScreenPixels, presented.pixels.begin());
    presented.presentedAt = now;
    presented.presentedOnce = true;
}

}  // namespace zubo::device
