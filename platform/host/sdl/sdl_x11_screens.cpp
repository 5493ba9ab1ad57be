/*
 * Asks the X server about monitors, dpi and compositing over a private connection that lives as
 * long as the object. Each query reads afresh from that connection and reports a missing
 * extension, resource or compositor as an empty result, so callers need no particular order. The
 * dpi found in the resources is in the unit that the scale function takes.
 */
#include "platform/host/sdl/sdl_x11_screens.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace zubo::host {

namespace {

constexpr int kBaseScale = 2;
constexpr double kBaseDpi = 96.0;
constexpr int kLargestScale = 16;

::Display* XDisplayOf(void* display) { return static_cast<::Display*>(display); }

struct XFreer {
    void operator()(void* data) const { XFree(data); }
};

}  // namespace

std::unique_ptr<X11Screens> X11Screens::Open() {
    const char* const name = std::getenv("DISPLAY");
    // An empty DISPLAY counts as unset; XOpenDisplay(nullptr) below reads the same variable.
    if (!name || !*name) return nullptr;
    ::Display* const display = XOpenDisplay(nullptr);
    if (!display) return nullptr;
    return std::unique_ptr<X11Screens>(new X11Screens(display));
}

X11Screens::~X11Screens() { XCloseDisplay(XDisplayOf(display_)); }

std::vector<NamedScreen> X11Screens::Monitors() const {
    ::Display* const display = XDisplayOf(display_);
    std::vector<NamedScreen> screens;
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    // XRRGetMonitors needs RandR 1.5, so a server that speaks 1.4 yields an empty list.
    if (!XRRQueryExtension(display, &eventBase, &errorBase) || !XRRQueryVersion(display, &major, &minor) ||
        (major == 1 && minor < 5)) {
        return screens;
    }
    int count = 0;
    // True asks for active monitors only. The array may be null, which the loop's condition
    // covers.
    const std::unique_ptr<XRRMonitorInfo, void (*)(XRRMonitorInfo*)> monitors(
        XRRGetMonitors(display, DefaultRootWindow(display), True, &count), XRRFreeMonitors);
    for (int i = 0; monitors && i < count; ++i) {
        const XRRMonitorInfo& monitor = monitors.get()[i];
        const std::unique_ptr<char, XFreer> name(XGetAtomName(display, monitor.name));
        // The name is copied into the string before XFreer releases Xlib's buffer at the end of
        // the pass.
        screens.push_back({name ? name.get() : "", {monitor.x, monitor.y, monitor.width, monitor.height}});
    }
    return screens;
}

std::optional<double> X11Screens::ResourceDpi() const {
    // Xlib owns this string and fetched it when the connection opened, so it must not be freed and
    // does not follow later changes.
    const char* const resources = XResourceManagerString(XDisplayOf(display_));
    if (!resources) return std::nullopt;
    XrmInitialize();
    const XrmDatabase database = XrmGetStringDatabase(resources);
    if (!database) return std::nullopt;
    char* type = nullptr;
    XrmValue value{};
    std::optional<double> dpi;
    // The value points into the database, so it is parsed before the database is destroyed.
    // Trailing text is tolerated: "120x" gives 120, while "x" leaves end at the start and gives
    // nothing.
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr) {
        char* end = nullptr;
        const double read = std::strtod(value.addr, &end);
        if (end != value.addr && std::isfinite(read) && read > 0) dpi = read;
    }
    XrmDestroyDatabase(database);
    return dpi;
}

std::optional<unsigned long> X11Screens::CompositedVisual() const {
    ::Display* const display = XDisplayOf(display_);
    const int screen = DefaultScreen(display);
    const std::string selection = CompositorSelection(screen);
    if (XGetSelectionOwner(display, XInternAtom(display, selection.c_str(), False)) == None) return std::nullopt;
    XVisualInfo wanted{};
    wanted.screen = screen;
    wanted.depth = 32;
    wanted.c_class = TrueColor;
    int count = 0;
    const std::unique_ptr<XVisualInfo, XFreer> visuals(
        XGetVisualInfo(display, VisualScreenMask | VisualDepthMask | VisualClassMask, &wanted, &count));
    for (int i = 0; visuals && i < count; ++i) {
        const XVisualInfo& visual = visuals.get()[i];
        // The bits of the 32 that no colour takes are the alpha.
        const unsigned long colours = visual.red_mask | visual.green_mask | visual.blue_mask;
        // Colours filling exactly the low 24 bits leave the top 8 for alpha; a 32-bit visual with
        // wider colour masks is passed over.
        if (colours == 0xFFFFFFul) return visual.visualid;
    }
    return std::nullopt;
}

std::string CompositorSelection(int screen) { return "_NET_WM_CM_S" + std::to_string(screen); }

int ScaleForDpi(double dpi) {
    // Written as a negation so that NaN also gets the base scale.
    if (!(dpi > kBaseDpi)) return kBaseScale;
    // At 144 dpi this is 2 * 144 / 96 = 3; at 120 dpi, 2.5 rounds up to 3. The cap is reached at
    // 768 dpi.
    return std::clamp(static_cast<int>(std::lround(kBaseScale * dpi / kBaseDpi)), kBaseScale, kLargestScale);
}

}  // namespace zubo::host
