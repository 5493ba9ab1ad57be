#pragma once
// The shape a widget window should have as the screen changes: the shape of the held picture the
// screen shows (each worked out once), or the built-in face's dial.
#include <cstdint>
#include <map>

#include "platform/host/window/widget_shape.h"

namespace zubo::host {

class WidgetShapeFollower {
public:
    // Starts keeping the pictures that the program lets go of, to find the one on the screen.
    WidgetShapeFollower();
    WidgetShapeFollower(const WidgetShapeFollower&) = delete;
    WidgetShapeFollower& operator=(const WidgetShapeFollower&) = delete;
    ~WidgetShapeFollower();

    // The shape the screen asks for, when it differs from the one returned last; null when not.
    const WidgetShape* Follow(const std::uint16_t* screen);
    // The built-in face's shape, which a widget has until its first picture.
    const WidgetShape& Dial() const { return dial_; }

private:
    const WidgetShape& ShapeOf(const device::HeldPicture& picture);

    WidgetShape dial_;
    std::map<std::uint64_t, WidgetShape> backgrounds_;  // by held picture
    std::uint64_t shownSerial_ = 0;  // the held picture whose shape was returned last; 0 for the dial
};

}  // namespace zubo::host
