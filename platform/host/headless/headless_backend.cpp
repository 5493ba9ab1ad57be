#include "platform/host/headless/headless_backend.h"

#include <cstdio>

#include "platform/core/device.h"
#include "platform/core/idle_work.h"
#include "platform/core/host_wake.h"
#include "platform/time/local_clock.h"

namespace zubo::host {

namespace {

// Device time becomes virtual, and --time is the local time at the start of that second.
bool Open(void*) {
    device::UseVirtualTime(true);
    const std::optional<int> start = device::CurrentSettings().startSecondOfDay;
    if (start) device::SetLocalSecondOfDay(*start);
    return true;
}

void Close(void*) {}

// The screen memory is the only picture there is.
bool Present(void*, const std::uint16_t*) { return true; }

// No host event ever comes: virtual time moves on by 1 ms, unless a script's next command is due
// at once (commands other than waits take no device time); real time (once a script has ended)
// waits as long as the caller allows, or until a stop signal wakes it, so that an idle device costs
// next to nothing.
void PollEvents(void*, int timeoutMs) {
    if (device::UsesVirtualTime()) {
        if (!device::WorkIsDueNow()) device::PassTime(1);
    } else if (timeoutMs > 0) {
        device::WaitForHostInput(-1, timeoutMs);
    }
}

void Raise(void*) {}
bool PlaySamples(void*, const std::int16_t*, std::size_t, int) { return false; }
void StopSamples(void*) {}
// There is nobody to click: the box is told on standard error and counts as answered at once.
void MessageBox(void*, const char* caption, const char* text) { std::fprintf(stderr, "%s: %s\n", caption, text); }

const Backend kHeadless = {"headless", nullptr, Open, Close, Present, PollEvents, Raise, PlaySamples, StopSamples, MessageBox, false, nullptr};

}  // namespace

const Backend& HeadlessBackend() { return kHeadless; }

}  // namespace zubo::host
