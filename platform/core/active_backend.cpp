#include "platform/host/backend.h"
#include "platform/host/headless/headless_backend.h"

namespace zubo::host {

namespace {
const Backend* g_active = nullptr;
}

const Backend& ActiveBackend() { return g_active ? *g_active : HeadlessBackend(); }

void SetActiveBackend(const Backend& backend) { g_active = &backend; }

bool OpenBackend() { return ActiveBackend().open(ActiveBackend().context); }

void CloseBackend() { ActiveBackend().close(ActiveBackend().context); }

bool PresentScreen(const std::uint16_t* screen) { return ActiveBackend().present(ActiveBackend().context, screen); }

void PollBackendEvents(int timeoutMs) { ActiveBackend().pollEvents(ActiveBackend().context, timeoutMs); }

void RaiseHostWindow() { ActiveBackend().raise(ActiveBackend().context); }

bool MoveHostWindow(int x, int y) {
    if (!ActiveBackend().moveWindow) return false;
    ActiveBackend().moveWindow(ActiveBackend().context, x, y);
    return true;
}

bool PlayHostSamples(const std::int16_t* samples, std::size_t count, int sampleRate) {
    return ActiveBackend().playSamples(ActiveBackend().context, samples, count, sampleRate);
}

void StopHostSamples() { ActiveBackend().stopSamples(ActiveBackend().context); }

void ShowHostMessageBox(const char* caption, const char* text) {
    ActiveBackend().messageBox(ActiveBackend().context, caption, text);
}

}  // namespace zubo::host
