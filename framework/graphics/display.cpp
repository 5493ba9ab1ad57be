#include "framework/graphics/display.h"

#include <cstdint>

#include "framework/graphics/pixel.h"
#include "framework/shell/application.h"
#include "platform/api/gx.h"

namespace zubo {

Display::Display(Application* application, bool fullScreen) {
    ready = true;
    GXOpenDisplay(application ? application->window : nullptr, fullScreen ? GX_FULLSCREEN : 0);
    // The only GXBeginDraw of the display's life: the pointer stays valid until it closes.
    auto* const memory = static_cast<std::uint16_t*>(GXBeginDraw());
    if (!memory) ready = false;
    g_displayProps = GXGetDisplayProperties();
    frameBuffer = new Surface(static_cast<int>(g_displayProps.cxWidth), static_cast<int>(g_displayProps.cyHeight), memory);
    // After the properties, so that the key is in the display's layout.
    g_colorKey = MakePixel(159, 0, 159);
}

Display::~Display() {
    delete frameBuffer;
    GXEndDraw();
    GXCloseDisplay();
}

}  // namespace zubo
