/*
 * Reports a widget's new shape when the serial of the background on screen differs from the one
 * reported last. Serial 0 stands for the dial and is the starting value, so the first dial is not
 * reported.
 */
#include "platform/host/window/widget_shape_follower.h"

#include "platform/core/loaded_background.h"

namespace zubo::host {

WidgetShapeFollower::WidgetShapeFollower() : dial_(DialShape()) {}

const WidgetShape* WidgetShapeFollower::Follow(const std::uint16_t* screen) {
    const device::LoadedBackground* const shown = device::BackgroundOnScreen(screen);
    const std::uint64_t serial = shown ? shown->serial : 0;
    if (serial == shownSerial_) return nullptr;
    shownSerial_ = serial;
    return shown ? &ShapeOf(*shown) : &dial_;
}

// A background's shape is worked out once, the first time it shows.
const WidgetShape& WidgetShapeFollower::ShapeOf(const device::LoadedBackground& background) {
    // One background shape is kept: it survives a spell of the dial, but another background
    // replaces it.
    if (background.serial != backgroundSerial_) {
        backgroundShape_ = BackgroundShape(background.rgb);
        backgroundSerial_ = background.serial;
    }
    return backgroundShape_;
}

}  // namespace zubo::host
