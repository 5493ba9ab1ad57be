#include "platform/core/device_object.h"

namespace zubo::device {

namespace detail {

// Per thread, so that devices on two threads never meet.
constinit thread_local Device* t_currentDevice = nullptr;

// Noted in the thread's pointer, so later calls reach it without the guard of its making.
Device& AdoptProcessDevice() {
    static Device device;
    t_currentDevice = &device;
    return device;
}

}  // namespace detail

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

DeviceScope::DeviceScope(Device& device) : previous_(detail::t_currentDevice) { detail::t_currentDevice = &device; }

DeviceScope::~DeviceScope() { detail::t_currentDevice = previous_; }

}  // namespace zubo::device
