/*
 * Sends parts of a window surface straight to its X window over SDL's own connection. The factory
 * accepts a surface only if the server can take its bytes unconverted, and remembers its format so
 * that a later surface can be checked against it. Each put then wraps the surface's memory in a
 * short-lived image, and once the connection is lost neither a put nor the destructor touches it.
 */
#include "platform/host/sdl/sdl_x11_present.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform/host/sdl/sdl_display_loss.h"

namespace zubo::host {

namespace {

// Whether the server keeps pixels of the depth in 32 bits, as the surface does.
bool ThirtyTwoBitsAPixel(::Display* display, int depth) {
    int count = 0;
    XPixmapFormatValues* const formats = XListPixmapFormats(display, &count);
    if (!formats) return false;
    bool found = false;
    for (int i = 0; i < count; ++i) {
        if (formats[i].depth == depth) found = formats[i].bits_per_pixel == 32;
    }
    XFree(formats);
    return found;
}

}  // namespace

std::unique_ptr<X11Present> X11Present::For(SDL_Window* window, const SDL_Surface& surface) {
    SDL_SysWMinfo info;
    // SDL fills the info only for a caller that states its version first.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return nullptr;
    ::Display* const display = info.info.x11.display;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, info.info.x11.window, &attributes) == 0 || !attributes.visual) return nullptr;
    const SDL_PixelFormat& format = *surface.format;
    const Visual& visual = *attributes.visual;
    // Depth alone does not settle the layout: a server may store depth 24 in 24 bits a pixel,
    // which would not match the surface's four bytes.
    if (format.BytesPerPixel != 4 || (attributes.depth != 24 && attributes.depth != 32) || format.Rmask != visual.red_mask ||
        format.Gmask != visual.green_mask || format.Bmask != visual.blue_mask || !ThirtyTwoBitsAPixel(display, attributes.depth)) {
        return nullptr;
    }
    const GC context = XCreateGC(display, info.info.x11.window, 0, nullptr);
    if (!context) return nullptr;
    return std::unique_ptr<X11Present>(
        new X11Present(display, info.info.x11.window, attributes.visual, attributes.depth, context, format.format));
}

// A connection that broke takes no more requests: the context went with it.
X11Present::~X11Present() {
    if (!X11ConnectionLost()) XFreeGC(static_cast<::Display*>(display_), static_cast<GC>(context_));
}

bool X11Present::Fits(const SDL_Surface& surface) const { return surface.format->format == format_; }

void X11Present::Put(const SDL_Surface& surface, const WindowRect& area) {
    if (area.width <= 0 || area.height <= 0 || X11ConnectionLost()) return;
    ::Display* const display = static_cast<::Display*>(display_);
    // The image borrows the surface's memory and spans all of it, so area.x and area.y serve as
    // both source and destination. The pitch gives the bytes of a row, padding included.
    XImage* const image = XCreateImage(display, static_cast<Visual*>(visual_), static_cast<unsigned>(depth_), ZPixmap, 0,
                                       static_cast<char*>(surface.pixels), static_cast<unsigned>(surface.w),
                                       static_cast<unsigned>(surface.h), 32, surface.pitch);
    if (!image) return;
    XPutImage(display, window_, static_cast<GC>(context_), image, area.x, area.y, area.x, area.y,
              static_cast<unsigned>(area.width), static_cast<unsigned>(area.height));
    // The pixels are the surface's: the image must not free them.
    image->data = nullptr;
    XDestroyImage(image);
    // Pushes the request out of Xlib's buffer, where it could otherwise linger, without waiting
    // for a reply.
    XFlush(display);
}

}  // namespace zubo::host
