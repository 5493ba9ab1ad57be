#pragma once
// A host backend shows the device's screen and feeds host input into the device. Each backend
// (headless, sdl, ...) fills in one table of operations; the core never asks which one it has.
#include <cstddef>
#include <cstdint>

namespace zubo::host {

struct Backend {
    const char* name;
    // Starts the host side (a window, a terminal, or nothing). False when it cannot start.
    bool (*open)();
    // Ends the host side; the screen memory stays as it is.
    void (*close)();
    // Shows the screen memory (240 x 320 pixels in the device's pixel layout). The core calls it
    // when the memory changed, at most once every 16 ms.
    void (*present)(const std::uint16_t* screen);
    // Turns waiting host events into device events. When timeoutMs > 0 it may wait that long for
    // the first one. Headless: device time moves on by 1 ms.
    void (*pollEvents)(int timeoutMs);
    // Brings the host window to the front (another copy of the program asked for it).
    void (*raise)();
    // Starts playing mono 16-bit samples, replacing what plays; false without an audio device.
    bool (*playSamples)(const std::int16_t* samples, std::size_t count, int sampleRate);
    // Stops what plays, if anything.
    void (*stopSamples)();
    // Shows a modal message box and returns when it is answered.
    void (*messageBox)(const char* caption, const char* text);
    // Whether anybody sees present(): without a picture to show, the core never compares the screen.
    bool showsScreen;
};

// The backend this run uses; the headless one until the runner chooses another.
const Backend& ActiveBackend();
void SetActiveBackend(const Backend& backend);

}  // namespace zubo::host
