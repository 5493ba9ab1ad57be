#pragma once
#include "platform/host/backend.h"

namespace zubo::host {

// A real window through SDL2; its open() fails when no display can be reached.
const Backend& SdlBackend();

}  // namespace zubo::host
