#include "platform/host/sdl/sdl_backend.h"

#include "platform/host/headless/headless_backend.h"

namespace zubo::host {

namespace {

bool OpenWindow() { return false; }

const Backend kSdl = [] {
    Backend backend = HeadlessBackend();
    backend.name = "sdl";
    backend.open = OpenWindow;
    return backend;
}();

}  // namespace

const Backend& SdlBackend() { return kSdl; }

}  // namespace zubo::host
