#pragma once
// Waiting for host events without waking SDL for nothing: SDL's own wait pumps its whole event
// machinery on every wake-up, which at a hundred polls a second costs a measurable share of a core.
#include <SDL.h>

namespace zubo::host {

class SdlEventWait {
public:
    explicit SdlEventWait(SDL_Window* window);

    // Waits up to timeoutMs (not at all for 0) for host input or a wake (platform/core/host_wake.h);
    // true when SDL may have events to hand out.
    bool Wait(int timeoutMs);
    // Sends the requests that handling events queued (a raise, a focus change) to the X server.
    void Flush();

private:
    void* x11Display_ = nullptr;  // the X connection when SDL runs on X11; SDL's own wait otherwise
};

}  // namespace zubo::host
