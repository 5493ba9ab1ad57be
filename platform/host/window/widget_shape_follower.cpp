#include "platform/host/window/widget_shape_follower.h"

#include <algorithm>

#include "platform/core/held_pictures.h"

namespace zubo::host {

WidgetShapeFollower::WidgetShapeFollower() : dial_(DialShape()) { device::KeepHeldPictures(true); }

WidgetShapeFollower::~WidgetShapeFollower() { device::KeepHeldPictures(false); }

const WidgetShape* WidgetShapeFollower::Follow(const std::uint16_t* screen) {
    const std::deque<device::HeldPicture>& pictures = device::HeldPictures();
    // Backgrounds no longer held are shown no more.
    std::erase_if(backgrounds_, [&](const auto& entry) {
        return std::none_of(pictures.begin(), pictures.end(), [&](const auto& held) { return held.serial == entry.first; });
    });
    const device::HeldPicture* const shown = PictureOnScreen(screen, pictures);
    const std::uint64_t serial = shown ? shown->serial : 0;
    if (serial == shownSerial_) return nullptr;
    shownSerial_ = serial;
    return shown ? &ShapeOf(*shown) : &dial_;
}

const WidgetShape& WidgetShapeFollower::ShapeOf(const device::HeldPicture& picture) {
    auto found = backgrounds_.find(picture.serial);
    if (found == backgrounds_.end()) found = backgrounds_.emplace(picture.serial, BackgroundShape(picture.rgb)).first;
    return found->second;
}

}  // namespace zubo::host
