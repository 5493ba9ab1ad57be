#pragma once
// A terminal reports a key press but never its release: each press holds the device key down for
// a short while, and a press that comes while the key is held is the key repeating, unless it
// comes so soon after the last one that no key repeats that fast: then it is a press of its own.
#include <array>
#include <cstddef>
#include <cstdint>

namespace zubo::host {

class TerminalKeyHolds {
public:
    // Puts the key down (again, for a press of its own) and keeps it down until kPressHoldMs after now.
    void Press(int virtualKey, std::uint32_t now);
    // Lets up every key whose hold has ended by now.
    void ReleaseDue(std::uint32_t now);
    // Lets up every held key.
    void ReleaseAll();
    // Milliseconds from now to the next release, or -1 when no key is held.
    int UntilNextRelease(std::uint32_t now) const;

private:
    void LetUp(std::size_t key);

    std::array<bool, 256> held_{};
    std::array<std::uint32_t, 256> pressedAt_{};
    std::array<std::uint32_t, 256> releaseAt_{};
};

}  // namespace zubo::host
