/*
 * Forwards the device's calls for screen, events, window, sound and message boxes to a table of
 * host functions chosen for the current device. A call fetches the backend, asks it for its
 * context on that device and passes that context as the first argument. Until SetActiveBackend has
 * stored a choice, the headless backend answers.
 */
#include "platform/host/backend.h"

#include "platform/core/device_object.h"
#include "platform/host/headless/headless_backend.h"

namespace zubo::host {

namespace {

struct ActiveBackendState {
    const Backend* backend = nullptr;
};

// Returns a reference into the current device's state, so SetActiveBackend can assign through it.
const Backend*& Active() { return device::CurrentPart<ActiveBackendState>(device::DevicePart::ActiveBackend).backend; }

// The backend's context on the current device; each call below looks the backend up once.
void* ContextOf(const Backend& backend) { return backend.context ? backend.context(device::CurrentDevice()) : nullptr; }

}  // namespace

const Backend& ActiveBackend() {
    const Backend* const active = Active();
    return active ? *active : HeadlessBackend();
}

// Keeps only the address, so the backend must stay alive for as long as it is the active one.
void SetActiveBackend(const Backend& backend) { Active() = &backend; }

void* ActiveBackendContext() { return ContextOf(ActiveBackend()); }

bool OpenBackend() {
    const Backend& backend = ActiveBackend();
    return backend.open(ContextOf(backend));
}

void CloseBackend() {
    const Backend& backend = ActiveBackend();
    backend.close(ContextOf(backend));
}

bool PresentScreen(const std::uint16_t* screen) {
    const Backend& backend = ActiveBackend();
    return backend.present(ContextOf(backend), screen);
}

void PollBackendEvents(int timeoutMs) {
    const Backend& backend = ActiveBackend();
    backend.pollEvents(ContextOf(backend), timeoutMs);
}

void RaiseHostWindow() {
    const Backend& backend = ActiveBackend();
    backend.raise(ContextOf(backend));
}

bool MoveHostWindow(int x, int y) {
    // A backend may leave moveWindow null; false then tells the caller that no move was attempted.
    if (!ActiveBackend().moveWindow) return false;
    ActiveBackend().moveWindow(ActiveBackendContext(), x, y);
    return true;
}

bool PlayHostSamples(const std::int16_t* samples, std::size_t count, int sampleRate) {
    const Backend& backend = ActiveBackend();
    return backend.playSamples(ContextOf(backend), samples, count, sampleRate);
}

void StopHostSamples() {
    const Backend& backend = ActiveBackend();
    backend.stopSamples(ContextOf(backend));
}

void ShowHostMessageBox(const char* caption, const char* text) {
    const Backend& backend = ActiveBackend();
    backend.messageBox(ContextOf(backend), caption, text);
}

}  // namespace zubo::host
