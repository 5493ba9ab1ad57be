/*
 * Places the device screen in a window and turns window positions back into device pixels. Both
 * conversions take the placement worked out from the output size, subtract its corner and divide
 * by its scale, rounding down. One then refuses results outside the screen, the other moves them
 * to the nearest edge pixel.
 */
#include "platform/host/window/screen_layout.h"

#include <algorithm>

#include "platform/core/device.h"

namespace zubo::host {

namespace {

// Floor division, so that positions left of or above the screen stay outside it.
int FloorDivide(int value, int divisor) { return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor); }

// With left 10 and scale 2, window x 9 gives column -1; plain division would give 0 and count the
// border as screen.
DevicePoint Unscaled(const ScreenPlacement& placement, int windowX, int windowY) {
    return {FloorDivide(windowX - placement.left, placement.scale), FloorDivide(windowY - placement.top, placement.scale)};
}

}  // namespace

ScreenPlacement FitScreen(int outputWidth, int outputHeight) {
    const int scale =
        std::max(1, std::min(outputWidth / device::kScreenWidth, outputHeight / device::kScreenHeight));
    // An output smaller than the screen gives a negative corner: width 200 against 240 at scale 1
    // puts left at -20.
    return {scale, (outputWidth - device::kScreenWidth * scale) / 2, (outputHeight - device::kScreenHeight * scale) / 2};
}

bool WindowToDevice(const ScreenPlacement& placement, int windowX, int windowY, DevicePoint& point) {
    const DevicePoint unscaled = Unscaled(placement, windowX, windowY);
    if (unscaled.x < 0 || unscaled.y < 0 || unscaled.x >= device::kScreenWidth || unscaled.y >= device::kScreenHeight) {
        return false;
    }
    // Written only on success; a refused position leaves the caller's point as it was.
    point = unscaled;
    return true;
}

DevicePoint WindowToDeviceClamped(const ScreenPlacement& placement, int windowX, int windowY) {
    const DevicePoint unscaled = Unscaled(placement, windowX, windowY);
    return {std::clamp(unscaled.x, 0, device::kScreenWidth - 1), std::clamp(unscaled.y, 0, device::kScreenHeight - 1)};
}

}  // namespace zubo::host
