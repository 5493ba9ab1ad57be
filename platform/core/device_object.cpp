#include "platform/core/device_object.h"

namespace zubo::device {

namespace {

// Per thread, so that devices on two threads never meet; null means the process's device.
thread_local Device* t_current = nullptr;

// The only device the process holds for itself: the one that tools and tests without a device
// of their own run on.
Device& ProcessDevice() {
    static Device device;
    return device;
}

}  // namespace

Device::~Device() {
    // The parts' own destructors reach this device, not whichever is current where it ends.
    const DeviceScope ending(*this);
    // A part that asks for one already gone in its destructor makes it anew; that one goes too.
    while (madeCount_ > 0) {
        Slot& slot = slots_[static_cast<std::size_t>(made_[--madeCount_])];
        const Slot part = slot;
        slot = Slot{};
        part.destroy(part.object);
    }
}

Device& CurrentDevice() { return t_current ? *t_current : ProcessDevice(); }

DeviceScope::DeviceScope(Device& device) : previous_(t_current) { t_current = &device; }

DeviceScope::~DeviceScope() { t_current = previous_; }

}  // namespace zubo::device
