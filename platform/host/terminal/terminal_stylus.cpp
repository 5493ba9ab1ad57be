#include "platform/host/terminal/terminal_stylus.h"

#include <algorithm>

#include "platform/core/host_input.h"
#include "platform/host/terminal/terminal_hold.h"

namespace zubo::host {

void TerminalStylus::Down(DevicePoint point, std::uint32_t now) {
    ReleaseNow();
    down_ = true;
    downAt_ = now;
    point_ = point;
    device::HostStylusDown(point.x, point.y);
}

void TerminalStylus::Move(DevicePoint point) {
    if (!Touching() || (point.x == point_.x && point.y == point_.y)) return;
    point_ = point;
    device::HostStylusMove(point.x, point.y);
}

void TerminalStylus::Up(DevicePoint point, std::uint32_t now) {
    if (!Touching()) return;
    point_ = point;
    releasePending_ = true;
    ReleaseDue(now);
}

void TerminalStylus::ReleaseDue(std::uint32_t now) {
    if (releasePending_ && MillisecondsUntil(downAt_ + kPressHoldMs, now) <= 0) ReleaseNow();
}

void TerminalStylus::ReleaseNow() {
    if (!down_) return;
    down_ = false;
    releasePending_ = false;
    device::HostStylusUp(point_.x, point_.y);
}

int TerminalStylus::UntilRelease(std::uint32_t now) const {
    return releasePending_ ? std::max(0, MillisecondsUntil(downAt_ + kPressHoldMs, now)) : -1;
}

}  // namespace zubo::host
