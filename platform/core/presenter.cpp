#include "platform/core/presenter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "platform/core/backlight.h"
#include "platform/core/device.h"
#include "platform/core/device_object.h"
#include "platform/core/host_input.h"
#include "platform/core/loaded_background.h"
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
    std::uint64_t background = 0;  // the serial of the loaded background at the last present
};

PresentedScreen& Presented() { return CurrentPart<PresentedScreen>(DevicePart::Presenter); }

bool RowAgrees(const std::uint16_t* screen, const PresentedScreen& presented, int y) {
    const std::ptrdiff_t first = static_cast<std::ptrdiff_t>(y) * kScreenWidth;
    return std::memcmp(screen + first, presented.pixels.data() + first, kScreenWidth * sizeof(std::uint16_t)) == 0;
}

}  // namespace

void PresentIfChanged() {
    // A suspended display keeps showing its last picture, and a screen nobody sees needs no present.
    if (IsDisplaySuspended() || !host::ActiveBackend().presents) return;
    PresentedScreen& presented = Presented();
    const std::uint32_t now = Milliseconds();
    // The time test comes first: it is cheap, and the comparison of up to 153,600 bytes is not.
    if (presented.presentedOnce && now - presented.presentedAt < kMinimumInterval) return;
    if (presented.presentedOnce && now - presented.checkedAt < kCheckInterval) return;
    presented.checkedAt = now;
    // A backlight that changed shows on the same screen memory, so it needs a present of its own;
    // so does a new background, whose face may look like the last one (the widget takes its shape).
    const bool backlightChanged = UpdateBacklight();
    const std::uint64_t background = LoadedBackgroundSerial();
    const std::uint16_t* screen = ScreenPixels();
    // Only the rows from the first to the last that changed are compared through and copied.
    int top = 0;
    while (top < kScreenHeight && RowAgrees(screen, presented, top)) ++top;
    // The first picture is presented even when it matches the zeroed copy: an all-black face is a face.
    if (presented.presentedOnce && !backlightChanged && background == presented.background && top == kScreenHeight) return;
    int bottom = kScreenHeight;
    while (bottom > top && RowAgrees(screen, presented, bottom - 1)) --bottom;
    if (!host::PresentScreen(screen)) {
        HostDisplayLost();
        return;
    }
    NotePresent();
    std::copy(screen + top * kScreenWidth, screen + bottom * kScreenWidth, presented.pixels.begin() + top * kScreenWidth);
    presented.presentedAt = now;
    presented.background = background;
    presented.presentedOnce = true;
}

}  // namespace zubo::device
