#pragma once
// A host backend shows the device's screen and feeds host input into the device. Each backend
// (headless, sdl, terminal) fills in one table of operations over a context of its own; the core
// never asks which one it has.
#include <cstddef>
#include <cstdint>

namespace zubo::device {
class Device;
}

namespace zubo::host {

struct Backend {
    const char* name;
    // The backend's own state on a device (its window, its terminal session), handed to every
    // operation: a part of that device, made on first use and destroyed with it. Null for a
    // backend without state, whose operations then get a null context.
    void* (*context)(device::Device& device);
    // Starts the host side (a window, a terminal, or nothing). False when it cannot start.
    bool (*open)(void* context);
    // Ends the host side; the screen memory stays as it is.
    void (*close)(void* context);
    // Shows the screen memory (240 x 320 pixels in the device's pixel layout). The core calls it
    // when the memory changed, at most once every 16 ms. False when the picture can no longer be
    // shown (the display went away): the core then ends the program.
    bool (*present)(void* context, const std::uint16_t* screen);
    // Turns waiting host events into device events. When timeoutMs > 0 it may wait that long for
    // the first one. Headless: device time moves on by 1 ms, unless idle work is due at once.
    void (*pollEvents)(void* context, int timeoutMs);
    // Brings the host window to the front (another copy of the program asked for it).
    void (*raise)(void* context);
    // Starts playing mono 16-bit samples, replacing what plays; false without an audio device.
    bool (*playSamples)(void* context, const std::int16_t* samples, std::size_t count, int sampleRate);
    // Stops what plays, if anything.
    void (*stopSamples)(void* context);
    // Shows a modal message box and returns when it is answered.
    void (*messageBox)(void* context, const char* caption, const char* text);
    // Whether presents happen at all: without a picture to show, the core never compares the screen.
    bool presents;
    // Moves the host window's top-left corner to the place on the host's screens and keeps a
    // widget's place (another copy asked for it); null where there is no window to move.
    void (*moveWindow)(void* context, int x, int y);
};

// The backend the current device uses; the headless one until the runner chooses another.
const Backend& ActiveBackend();
void SetActiveBackend(const Backend& backend);
// The active backend's context on the current device; null for a backend without one.
void* ActiveBackendContext();

// Calls of the active backend's operations with its own context on the current device.
bool OpenBackend();
void CloseBackend();
bool PresentScreen(const std::uint16_t* screen);
void PollBackendEvents(int timeoutMs);
void RaiseHostWindow();
// False when the backend has no window to move.
bool MoveHostWindow(int x, int y);
bool PlayHostSamples(const std::int16_t* samples, std::size_t count, int sampleRate);
void StopHostSamples();
void ShowHostMessageBox(const char* caption, const char* text);

}  // namespace zubo::host
