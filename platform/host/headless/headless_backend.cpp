#include "platform/host/headless/headless_backend.h"

#include "platform/core/device.h"

namespace zubo::host {

namespace {

bool Open() {
    device::UseVirtualTime(true);
    return true;
}

void Close() {}
void Present(const std::uint16_t*) {}

void PollEvents(int) {
    if (device::UsesVirtualTime()) device::PassTime(1);
}

void Raise() {}
bool PlaySamples(const std::int16_t*, std::size_t, int) { return false; }
void StopSamples() {}
void MessageBox(const char*, const char*) {}

const Backend kHeadless = {"headless", Open, Close, Present, PollEvents, Raise, PlaySamples, StopSamples, MessageBox};

}  // namespace

const Backend& HeadlessBackend() { return kHeadless; }

}  // namespace zubo::host
