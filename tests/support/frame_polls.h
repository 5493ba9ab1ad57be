#pragma once
// A program's frame loop as the framework runs it: messages first, and in each frame that finds
// the queue empty one poll of a key.
#include "platform/api/keys.h"
#include "platform/api/window.h"

namespace zubo::test {

// The presses of the key that the polls of the given number of frames see, as a one-shot binding
// counts them: a poll that finds the key down after one that found it up.
inline int PressesSeenInFrames(int virtualKey, int frames) {
    int presses = 0;
    bool wasDown = false;
    MSG message{};
    for (int frame = 0; frame < frames;) {
        if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
            continue;
        }
        const bool down = GetAsyncKeyState(virtualKey) != 0;
        if (down && !wasDown) ++presses;
        wasDown = down;
        ++frame;
    }
    return presses;
}

}  // namespace zubo::test
