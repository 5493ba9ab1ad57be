#include "platform/host/backend.h"

#include "platform/core/device_object.h"
#include "platform/host/headless/headless_backend.h"

namespace zubo::host {

namespace {

struct ActiveBackendState {
    const Backend* backend = nullptr;
};

const Backend*& Active() { return device::CurrentPart<ActiveBackendState>(device::DevicePart::ActiveBackend).backend; }

}  // namespace

const Backend& ActiveBackend() {
    const Backend* const active = Active();
    return active ? *active : HeadlessBackend();
}

void SetActiveBackend(const Backend& backend) { Active() = &backend; }

void* ActiveBackendContext() {
    const Backend& backend = ActiveBackend();
    return backend.context ? backend.context(device::CurrentDevice()) : nullptr;
}

bool OpenBackend() { return ActiveBackend().open(ActiveBackendContext()); }

void CloseBackend() { ActiveBackend().close(ActiveBackendContext()); }

bool PresentScreen(const std::uint16_t* screen) { return ActiveBackend().present(ActiveBackendContext(), screen); }

void PollBackendEvents(int timeoutMs) { ActiveBackend().pollEvents(ActiveBackendContext(), timeoutMs); }

void RaiseHostWindow() { ActiveBackend().raise(ActiveBackendContext()); }

bool MoveHostWindow(int x, int y) {
    if (!ActiveBackend().moveWindow) return false;
    ActiveBackend().moveWindow(ActiveBackendContext(), x, y);
    return true;
}

bool PlayHostSamples(const std::int16_t* samples, std::size_t count, int sampleRate) {
    return ActiveBackend().playSamples(ActiveBackendContext(), samples, count, sampleRate);
}

void StopHostSamples() { ActiveBackend().stopSamples(ActiveBackendContext()); }

void ShowHostMessageBox(const char* caption, const char* text) {
    ActiveBackend().messageBox(ActiveBackendContext(), caption, text);
}

}  // namespace zubo::host
