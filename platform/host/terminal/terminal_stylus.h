#pragma once
// The stylus driven by terminal mouse reports. A terminal may report a click's press and release in
// one read: the release then waits until the press was held a short while, so that programs
// polling GetAsyncKeyState see the tap.
#include <cstdint>

#include "platform/host/sdl/sdl_layout.h"

namespace zubo::host {

class TerminalStylus {
public:
    // Puts the stylus down at the device pixel (a pending release happens first).
    void Down(DevicePoint point, std::uint32_t now);
    // Drags a touching stylus; nothing when it is up or did not move.
    void Move(DevicePoint point);
    // Lifts a touching stylus, at once or once it was down kPressHoldMs.
    void Up(DevicePoint point, std::uint32_t now);
    // Lifts the stylus whose release was waiting, once its time has come.
    void ReleaseDue(std::uint32_t now);
    // Lifts the stylus now, if it touches.
    void ReleaseNow();
    // Milliseconds from now to a waiting release, or -1 when none waits.
    int UntilRelease(std::uint32_t now) const;
    // Whether the stylus touches and no release waits.
    bool Touching() const { return down_ && !releasePending_; }

private:
    bool down_ = false;
    bool releasePending_ = false;
    std::uint32_t downAt_ = 0;
    DevicePoint point_{0, 0};
};

}  // namespace zubo::host
