#pragma once
#include <string>

#include "platform/host/backend.h"

namespace zubo::host {

// A window on the Wayland compositor of $WAYLAND_DISPLAY, drawn through shared memory; its open()
// fails when no compositor can be reached.
const Backend& WaylandBackend();

// What the widget lacks on this compositor (no layer shell: neither above nor below the other
// windows, no kept place); empty when nothing, or before the backend opened.
std::string WaylandWidgetShortfall();

}  // namespace zubo::host
