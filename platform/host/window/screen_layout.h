#pragma once
// Where the device's screen sits in the host window: an integer scale, centred, black around it.

namespace zubo::host {

struct ScreenPlacement {
    int scale;  // window pixels per device pixel, at least 1
    int left;   // window position of the screen's top-left corner
    int top;
};

// A rectangle of device pixels, right and bottom exclusive; empty when left >= right.
struct DeviceArea {
    int left;
    int top;
    int right;
    int bottom;
};

struct DevicePoint {
    int x;
    int y;
};

// A rectangle of window pixels.
struct WindowRect {
    int x;
    int y;
    int width;
    int height;
};

// The largest integer scale at which the screen fits the output, centred in it (1 when it does not fit).
ScreenPlacement FitScreen(int outputWidth, int outputHeight);
// The device pixel under a window position; false when the position is outside the screen.
bool WindowToDevice(const ScreenPlacement& placement, int windowX, int windowY, DevicePoint& point);
// The device pixel nearest to a window position, clamped into the screen (for a stylus dragged off it).
DevicePoint WindowToDeviceClamped(const ScreenPlacement& placement, int windowX, int windowY);

}  // namespace zubo::host
