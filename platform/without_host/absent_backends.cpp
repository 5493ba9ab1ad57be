// A build without the host's libraries has neither a window nor a terminal: the backends exist
// so that the runner links, and neither opens, so that only --headless runs.
#include "platform/host/headless/headless_backend.h"
#include "platform/host/sdl/sdl_backend.h"
#include "platform/host/terminal/terminal_backend.h"
#include "platform/host/wayland/wayland_backend.h"

namespace zubo::host {

namespace {

bool NeverOpens(void*) { return false; }

Backend AbsentBackend(const char* name) {
    Backend backend = HeadlessBackend();
    backend.name = name;
    backend.open = NeverOpens;
    return backend;
}

}  // namespace

const Backend& SdlBackend() {
    static const Backend backend = AbsentBackend("sdl");
    return backend;
}

const Backend& WaylandBackend() {
    static const Backend backend = AbsentBackend("wayland");
    return backend;
}

std::string WaylandWidgetShortfall() { return {}; }

const Backend& TerminalBackend() {
    static const Backend backend = AbsentBackend("terminal");
    return backend;
}

}  // namespace zubo::host
