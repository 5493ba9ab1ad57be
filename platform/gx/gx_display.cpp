/*
 * Opens, closes and describes the display and hands out the memory to draw into, all through the
 * shared GxState. GXOpenDisplay must succeed before GXBeginDraw gives a pointer or GXEndDraw
 * reports success. Calls are recorded before any check, so refused ones appear in the record too.
 */
#include "platform/api/gx.h"
#include "platform/core/device.h"
#include "platform/gx/gx_state_internal.h"

namespace zubo {

using device::Gx;
using device::GxCall;
using device::RecordGxCall;

int GXOpenDisplay(HWND window, DWORD flags) {
    RecordGxCall(GxCall::OpenDisplay);
    device::GxState& gx = Gx();
    // A second open is refused and leaves the first one's flags and memory in place.
    if (gx.displayOpen) return 0;
    gx.displayOpen = true;
    gx.openFlags = flags;
    // Without a window nothing shows the screen, so the program draws into memory of its own.
    if (!window) gx.offScreen = std::make_unique<std::uint16_t[]>(device::kScreenPixels);
    return 1;
}

int GXCloseDisplay() {
    RecordGxCall(GxCall::CloseDisplay);
    device::GxState& gx = Gx();
    if (!gx.displayOpen) return 0;
    gx.displayOpen = false;
    // A pointer that GXBeginDraw gave out for this memory is invalid from here on.
    gx.offScreen.reset();
    gx.suspended = false;
    return 1;
}

void* GXBeginDraw() {
    RecordGxCall(GxCall::BeginDraw);
    const device::GxState& gx = Gx();
    if (!gx.displayOpen) return nullptr;
    return gx.offScreen ? gx.offScreen.get() : device::ScreenPixels();
}

int GXEndDraw() {
    RecordGxCall(GxCall::EndDraw);
    return Gx().displayOpen ? 1 : 0;
}

GXDisplayProperties GXGetDisplayProperties() {
    RecordGxCall(GxCall::GetDisplayProperties);
    const bool is555 = device::CurrentSettings().format == device::PixelFormat::Rgb555;
    return GXDisplayProperties{
        .cxWidth = device::kScreenWidth,
        .cyHeight = device::kScreenHeight,
        .cbxPitch = 2,
        .cbyPitch = 2 * device::kScreenWidth,
        .cBPP = 16,
        .ffFormat = kfDirect | (is555 ? kfDirect555 : kfDirect565),
    };
}

}  // namespace zubo
