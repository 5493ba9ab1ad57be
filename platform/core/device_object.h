#pragma once
// The emulated device as one object. Every module of platform/ keeps its state in a struct of its
// own file and reaches it as a part of the current device, so that two devices (two runs, or two
// tests) never share a window, a key, a clock or a file root. Only platform code includes this.
#include <array>
#include <cstddef>
#include <type_traits>

namespace zubo::device {

// One slot for each module's state; each slot is used by exactly one accessor, with one type.
enum class DevicePart : std::size_t {
    Settings,
    Clock,
    Screen,
    Keys,
    Messages,
    Windows,
    WindowClasses,
    Foreground,
    HostInput,
    HostWake,
    RemoteWindows,
    IdleWork,
    IdleWait,
    Presenter,
    Backlight,
    LoadedBackground,
    ProgramIcon,
    ActiveBackend,
    LocalClock,
    LocalZone,
    DeviceFolder,
    FailedWrites,
    SingleCopy,
    PixelMemory,
    GdiObjects,
    GdiCounts,
    SystemFont,
    Gx,
    Speaker,
    MessageBoxes,
    Wallpaper,
    ScriptPlayer,
    SdlHost,
    TerminalHost,
    WaylandHost,
    Count,
};

class Device {
public:
    Device() = default;
    // Destroys the parts in the reverse order of their making, so a part outlives those made after it.
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // The part's state, made on first use: from this device when T takes one, else by default.
    // Small enough to inline everywhere: the making is out of line, once per part.
    template <class T>
    T& Part(DevicePart part) {
        void* const object = slots_[static_cast<std::size_t>(part)].object;
        if (object) [[likely]] return *static_cast<T*>(object);
        return Make<T>(part);
    }

private:
    static constexpr std::size_t kPartCount = static_cast<std::size_t>(DevicePart::Count);

    struct Slot {
        void* object = nullptr;
        void (*destroy)(void*) = nullptr;
    };

    template <class T>
    [[gnu::noinline, gnu::cold]] T& Make(DevicePart part) {
        Slot& slot = slots_[static_cast<std::size_t>(part)];
        T* made = nullptr;
        if constexpr (std::is_constructible_v<T, Device&>) {
            made = new T(*this);
        } else {
            made = new T();
        }
        // Noted once made, so that the parts its making made are destroyed after it.
        slot = Slot{made, [](void* object) { delete static_cast<T*>(object); }};
        made_[madeCount_++] = part;
        return *made;
    }

    std::array<Slot, kPartCount> slots_{};
    std::array<DevicePart, kPartCount> made_{};
    std::size_t madeCount_ = 0;
};

namespace detail {
// The device a DeviceScope set on this thread, or the process's own once reached; null before.
extern constinit thread_local Device* t_currentDevice;
// Makes the process's own device, the one tools and tests without one of their own use, this
// thread's current device, and returns it.
Device& AdoptProcessDevice();
}  // namespace detail

// The device that platform/api calls on this thread reach: the one a DeviceScope set, else the
// process's own device (tools and tests that make none). Inline, since every call of the API
// reaches a part through it, many of them in a frame.
inline Device& CurrentDevice() {
    Device* const set = detail::t_currentDevice;
    if (set) [[likely]] return *set;
    return detail::AdoptProcessDevice();
}

// Makes a device the current one on this thread for the scope's life, then restores the previous.
class DeviceScope {
public:
    explicit DeviceScope(Device& device);
    ~DeviceScope();
    DeviceScope(const DeviceScope&) = delete;
    DeviceScope& operator=(const DeviceScope&) = delete;

private:
    Device* previous_;
};

// The part of the current device.
template <class T>
T& CurrentPart(DevicePart part) {
    return CurrentDevice().Part<T>(part);
}

}  // namespace zubo::device
