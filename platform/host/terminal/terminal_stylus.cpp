/*
 * Turns terminal mouse presses, drags and releases into the device's stylus calls, remembering the
 * touch and its last point so that each down gets one up.
 */
#include "platform/host/terminal/terminal_stylus.h"

#include "platform/core/host_input.h"

namespace zubo::host {

void TerminalStylus::Down(DevicePoint point) {
    ReleaseNow();
    down_ = true;
    point_ = point;
    device::HostStylusDown(point.x, point.y);
}

void TerminalStylus::Move(DevicePoint point) {
    if (!down_ || (point.x == point_.x && point.y == point_.y)) return;
    point_ = point;
    device::HostStylusMove(point.x, point.y);
}

void TerminalStylus::Up(DevicePoint point) {
    if (!down_) return;
    // Stored first, because ReleaseNow lifts at point_.
    point_ = point;
    ReleaseNow();
}

void TerminalStylus::ReleaseNow() {
    if (!down_) return;
    down_ = false;
    device::HostStylusUp(point_.x, point_.y);
}

}  // namespace zubo::host
