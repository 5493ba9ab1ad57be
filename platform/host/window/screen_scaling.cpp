/*
 * Enlarges an area of the 32-bit screen into a host picture by repeating each pixel across and
 * down. The area is first turned into a clipped rectangle of the picture, and drawing stays within
 * it. Each device row is drawn once as runs of one colour, then copied down for its remaining
 * lines.
 */
#include "platform/host/window/screen_scaling.h"

#include <algorithm>
#include <cstring>

#include "platform/core/device.h"

namespace zubo::host {

namespace {

constexpr int kWidth = device::kScreenWidth;

// Writes one device row scaled across the picture's columns [x0, x1).
void DrawRow(const std::uint32_t* source, const ScreenPlacement& placement, int x0, int x1, std::uint32_t* target) {
    // Clipping can start inside a device pixel, which shortens the first run. With left -5 and
    // scale 3, x0 of 0 falls in column 1, whose run ends at -5 + 2 * 3 = 1.
    int column = (x0 - placement.left) / placement.scale;
    int x = x0;
    while (x < x1) {
        const int runEnd = std::min(x1, placement.left + (column + 1) * placement.scale);
        std::fill(target + x, target + runEnd, source[column]);
        x = runEnd;
        ++column;
    }
}

}  // namespace

WindowRect PlacedArea(const ScreenPlacement& placement, const DeviceArea& area, int pictureWidth, int pictureHeight) {
    const int scale = placement.scale;
    const int x0 = std::max(0, placement.left + area.left * scale);
    const int x1 = std::min(pictureWidth, placement.left + area.right * scale);
    const int y0 = std::max(0, placement.top + area.top * scale);
    const int y1 = std::min(pictureHeight, placement.top + area.bottom * scale);
    // Empty in either direction gives a width of 0, so DrawScaled needs to test the width alone.
    if (x0 >= x1 || y0 >= y1) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

WindowRect DrawScaled(const std::uint32_t* widened, const ScreenPlacement& placement, const DeviceArea& area,
                    const HostPicture& picture) {
    const WindowRect placed = PlacedArea(placement, area, picture.width, picture.height);
    if (placed.width == 0) return placed;
    const int scale = placement.scale;
    const int x0 = placed.x;
    const int x1 = placed.x + placed.width;
    const int y0 = placed.y;
    const int y1 = placed.y + placed.height;
    const std::size_t rowBytes = static_cast<std::size_t>(x1 - x0) * sizeof(std::uint32_t);
    for (int y = y0; y < y1; ++y) {
        // The pointer stands at column 0 of the picture, not at x0, so that picture columns index
        // it directly.
        std::uint32_t* const row = picture.pixels + static_cast<std::ptrdiff_t>(y) * picture.pitch;
        // The line at y0 is drawn even when clipping starts it inside a device row, because this
        // call has written no line above it to copy.
        const int deviceY = (y - placement.top) / scale;
        // Every row after the first of a device row repeats the one above it.
        if (y > y0 && (y - placement.top) % scale != 0) {
            std::memcpy(row + x0, row - picture.pitch + x0, rowBytes);
        } else {
            DrawRow(widened + deviceY * kWidth, placement, x0, x1, row);
        }
    }
    return placed;
}

}  // namespace zubo::host
