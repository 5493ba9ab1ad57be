#pragma once
// The screen's frame buffer, taken through the game display library and shown as a Surface.
#include "framework/graphics/surface.h"

namespace zubo {

class Application;

class Display {
public:
    // Opens the display library on the application's window (full-screen flag when fullScreen),
    // takes the frame buffer and sets g_displayProps and g_colorKey; ready is false without a
    // frame buffer.
    Display(Application* application, bool fullScreen);
    // Gives the frame buffer back and closes the library; the globals keep their values.
    virtual ~Display();

    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    Surface* frameBuffer = nullptr;  // borrows the frame buffer's memory
    bool ready = true;
};

}  // namespace zubo
