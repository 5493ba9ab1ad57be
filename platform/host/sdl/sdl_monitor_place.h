#pragma once
// A widget's place kept relative to the monitor it is on, so that it stays on that monitor when
// the monitors are arranged anew.
#include <vector>

#include "platform/host/window/widget_place.h"
#include "platform/host/sdl/sdl_x11_screens.h"

namespace zubo::host {

// The place of a window of the size relative to the monitor its middle lies on (the smallest of
// those, else the nearest one); as it is, with no monitor, when there are none.
KeptPlace OnMonitor(WindowPlace place, int width, int height, const std::vector<NamedScreen>& monitors);

// A kept place on the host's screens: relative to the monitor of its name, else to the first
// monitor (the one it was on is gone), else as it is.
WindowPlace OnScreens(const KeptPlace& kept, const std::vector<NamedScreen>& monitors);

}  // namespace zubo::host
