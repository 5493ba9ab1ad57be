#pragma once
// The stylus driven by terminal mouse reports. A click's press and release may come in one read:
// the device's key queue still lets a program polling GetAsyncKeyState see the tap.
#include "platform/host/window/screen_layout.h"

namespace zubo::host {

class TerminalStylus {
public:
    // Puts the stylus down at the device pixel (lifting it first, should it touch).
    void Down(DevicePoint point);
    // Drags a touching stylus; nothing when it is up or did not move.
    void Move(DevicePoint point);
    // Lifts a touching stylus at the device pixel.
    void Up(DevicePoint point);
    // Lifts the stylus where it is, if it touches.
    void ReleaseNow();
    bool Touching() const { return down_; }

private:
    bool down_ = false;
    DevicePoint point_{0, 0};
};

}  // namespace zubo::host
