#pragma once
// Host keys that map to the same device key (F1 and 1 are both application key 1) held as one: the
// device key goes down with the first of them and up with the last.
#include <array>
#include <cstdint>

namespace zubo::host {

class WindowKeyHolds {
public:
    // A host key that maps to the virtual key went down or up.
    void Change(int virtualKey, bool down);
    // Lets up every held key (the keyboard went elsewhere).
    void ReleaseAll();

private:
    std::array<std::uint8_t, 256> held_{};
};

}  // namespace zubo::host
