#include "platform/host/sdl/sdl_widget_x11.h"

#include "platform/host/sdl/sdl_x11_screens.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

#include <string>

// X.h names two stacking modes Above and Below, as macros that would replace the layers' names.
#undef Above
#undef Below

namespace zubo::host {

namespace {

::Display* XDisplayOf(void* display) { return static_cast<::Display*>(display); }

Atom AtomNamed(::Display* display, const char* name) { return XInternAtom(display, name, False); }

// Window managers put a window in a frame or two, never more.
constexpr int kFramesDeep = 4;

}  // namespace

std::unique_ptr<X11Widget> X11Widget::Of(SDL_Window* window, bool clickThrough, bool composited) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return nullptr;
    int eventBase = 0;
    int errorBase = 0;
    const bool canShape = XShapeQueryExtension(info.info.x11.display, &eventBase, &errorBase) == True;
    std::unique_ptr<X11Widget> widget(
        new X11Widget(info.info.x11.display, info.info.x11.window, canShape, clickThrough, composited));
    if (composited) widget->WatchCompositor();
    return widget;
}

// The compositor's selection window ends with it; SDL passes its end on as a system event.
void X11Widget::WatchCompositor() {
    ::Display* const display = XDisplayOf(display_);
    const std::string selection = CompositorSelection(DefaultScreen(display));
    compositor_ = XGetSelectionOwner(display, AtomNamed(display, selection.c_str()));
    if (compositor_ == None) return;
    XSelectInput(display, compositor_, StructureNotifyMask);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    XFlush(display);
}

bool X11Widget::CompositorLeft(const SDL_SysWMmsg& message) {
    if (message.subsystem != SDL_SYSWM_X11 || compositor_ == None) return false;
    const XEvent& event = message.msg.x11.event;
    if (event.type != DestroyNotify || event.xdestroywindow.window != compositor_) return false;
    compositor_ = None;
    composited_ = false;
    return true;
}

void X11Widget::SetHints(device::WindowLayer layer) {
    ::Display* const display = XDisplayOf(display_);
    std::vector<Atom> states;
    if (layer == device::WindowLayer::Above) states.push_back(AtomNamed(display, "_NET_WM_STATE_ABOVE"));
    if (layer == device::WindowLayer::Below) states.push_back(AtomNamed(display, "_NET_WM_STATE_BELOW"));
    for (const char* name : {"_NET_WM_STATE_STICKY", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
        states.push_back(AtomNamed(display, name));
    }
    XChangeProperty(display, window_, AtomNamed(display, "_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(states.data()), static_cast<int>(states.size()));
    // Motif's hints ask for no decorations: flags MWM_HINTS_DECORATIONS, decorations none. SDL sets
    // them only where a window manager already made the atom, and else marks the window a dialog.
    const long noDecorations[5] = {1L << 1, 0, 0, 0, 0};
    const Atom motifHints = AtomNamed(display, "_MOTIF_WM_HINTS");
    XChangeProperty(display, window_, motifHints, motifHints, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(noDecorations), 5);
    // Sticky keeps the place when the view scrolls; every workspace is what a desktop clock wants.
    const long allDesktops = 0xFFFFFFFF;
    XChangeProperty(display, window_, AtomNamed(display, "_NET_WM_DESKTOP"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&allDesktops), 1);
    // A normal window goes when the desktop is shown; a desktop one is the desktop, under every
    // other window.
    if (layer == device::WindowLayer::Below) {
        const Atom desktop = AtomNamed(display, "_NET_WM_WINDOW_TYPE_DOCK");
        XChangeProperty(display, window_, AtomNamed(display, "_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&desktop), 1);
    }
    XFlush(display);
}

void X11Widget::SetShape(const std::vector<WindowRect>& rectangles, bool whole) {
    if (!canShape_) return;
    ::Display* const display = XDisplayOf(display_);
    // With a compositor the alpha shows the shape, and the X Shape would cut its edge hard.
    const int kind = composited_ ? ShapeInput : ShapeBounding;
    if (whole) {
        XShapeCombineMask(display, window_, kind, 0, 0, None, ShapeSet);
    } else {
        std::vector<XRectangle> shown;
        shown.reserve(rectangles.size());
        for (const WindowRect& rect : rectangles) {
            shown.push_back({static_cast<short>(rect.x), static_cast<short>(rect.y),
                             static_cast<unsigned short>(rect.width), static_cast<unsigned short>(rect.height)});
        }
        XShapeCombineRectangles(display, window_, kind, 0, 0, shown.data(), static_cast<int>(shown.size()), ShapeSet,
                                Unsorted);
    }
    if (clickThrough_) LetPointerThrough();
    XFlush(display);
}

// No rectangle takes input: every click and wheel turn goes to the window below. The frame that a
// window manager put the window in takes the pointer of its own, unless it gets no input either.
void X11Widget::LetPointerThrough() {
    if (!clickThrough_ || !canShape_) return;
    ::Display* const display = XDisplayOf(display_);
    Window window = window_;
    for (int depth = 0; depth < kFramesDeep; ++depth) {
        XShapeCombineRectangles(display, window, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count)) break;
        if (children) XFree(children);
        if (parent == root || parent == 0) break;
        window = parent;
    }
    XFlush(display);
}

SDL_Point X11Widget::Position() const {
    ::Display* const display = XDisplayOf(display_);
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window_, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return {x, y};
}

SDL_Point X11Widget::Pointer() const {
    ::Display* const display = XDisplayOf(display_);
    Window root = 0;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned int buttons = 0;
    XQueryPointer(display, window_, &root, &child, &rootX, &rootY, &windowX, &windowY, &buttons);
    return {rootX, rootY};
}

}  // namespace zubo::host
