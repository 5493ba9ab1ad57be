#pragma once
// What the X server says of the host's screens before a window opens on them: the monitors by
// name, the dpi that Xft.dpi sets, and whether a compositor blends windows (and with which visual).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/window/widget_shape.h"

namespace zubo::host {

// A monitor's place among the host's screens, and its name (an XRandR monitor's, such as "HDMI-1").
struct NamedScreen {
    std::string name;
    WindowRect bounds;
};

class X11Screens {
public:
    // A connection of its own to the X server that $DISPLAY names; null off X11.
    [[nodiscard]] static std::unique_ptr<X11Screens> Open();
    X11Screens(const X11Screens&) = delete;
    X11Screens& operator=(const X11Screens&) = delete;
    ~X11Screens();

    // The monitors XRandR knows, in its order; empty without XRandR.
    std::vector<NamedScreen> Monitors() const;
    // The dpi the X resources set (Xft.dpi); empty when they set none.
    std::optional<double> ResourceDpi() const;
    // A 32-bit TrueColor visual with alpha, when a compositor owns _NET_WM_CM_S of the default
    // screen and so blends windows by their alpha; empty otherwise.
    std::optional<unsigned long> CompositedVisual() const;

private:
    explicit X11Screens(void* display) : display_(display) {}

    void* display_;
};

// The selection that a compositor of the X screen owns while it runs: _NET_WM_CM_S0 for screen 0.
std::string CompositorSelection(int screen);

// The scale that follows the monitor's dpi: 2 at 96 dpi or less, the nearest whole multiple above
// it (192 dpi gives 4), at most 16.
int ScaleForDpi(double dpi);

}  // namespace zubo::host
