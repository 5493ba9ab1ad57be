#pragma once
// The shape a widget window should have as the screen changes: the shape of the skin background
// the device recorded, while the screen shows it (worked out once), or the built-in face's dial.
#include <cstdint>

#include "platform/core/loaded_background.h"
#include "platform/host/window/widget_shape.h"

namespace zubo::host {

class WidgetShapeFollower {
public:
    WidgetShapeFollower();
    WidgetShapeFollower(const WidgetShapeFollower&) = delete;
    WidgetShapeFollower& operator=(const WidgetShapeFollower&) = delete;

    // The shape the screen asks for, when it differs from the one returned last; null when not.
    const WidgetShape* Follow(const std::uint16_t* screen);
    // The built-in face's shape, which a widget has until its first picture.
    const WidgetShape& Dial() const { return dial_; }

private:
    const WidgetShape& ShapeOf(const device::LoadedBackground& background);

    WidgetShape dial_;
    WidgetShape backgroundShape_;         // the shape of the background numbered backgroundSerial_
    std::uint64_t backgroundSerial_ = 0;
    std::uint64_t shownSerial_ = 0;  // the background whose shape was returned last; 0 for the dial
};

}  // namespace zubo::host
