#include "platform/host/backend.h"
#include "platform/host/headless/headless_backend.h"

namespace zubo::host {

namespace {
const Backend* g_active = nullptr;
}

const Backend& ActiveBackend() { return g_active ? *g_active : HeadlessBackend(); }

void SetActiveBackend(const Backend& backend) { g_active = &backend; }

}  // namespace zubo::host
