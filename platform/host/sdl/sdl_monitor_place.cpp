/*
 * Converts a window's place between desktop coordinates and coordinates relative to a monitor.
 * OnMonitor picks a monitor by the window's middle and subtracts its origin; OnScreens later finds
 * the monitor by name and adds the origin it has by then, so the window follows a monitor that was
 * moved.
 */
#include "platform/host/sdl/sdl_monitor_place.h"

#include <algorithm>
#include <limits>

namespace zubo::host {

namespace {

// How far a point lies outside the rectangle, along x and y together; 0 inside it.
long DistanceOutside(const WindowRect& rect, long x, long y) {
    // The last column still inside: a monitor at x 1920 that is 1920 wide ends at 3839, so x 3840
    // lies 1 outside.
    const long right = static_cast<long>(rect.x) + rect.width - 1;
    const long bottom = static_cast<long>(rect.y) + rect.height - 1;
    const long dx = x < rect.x ? rect.x - x : x > right ? x - right : 0;
    const long dy = y < rect.y ? rect.y - y : y > bottom ? y - bottom : 0;
    return dx + dy;
}

}  // namespace

KeptPlace OnMonitor(WindowPlace place, int width, int height, const std::vector<NamedScreen>& monitors) {
    const long middleX = static_cast<long>(place.x) + width / 2;
    const long middleY = static_cast<long>(place.y) + height / 2;
    const NamedScreen* nearest = nullptr;
    long nearestDistance = std::numeric_limits<long>::max();
    long nearestArea = 0;
    for (const NamedScreen& monitor : monitors) {
        const long distance = DistanceOutside(monitor.bounds, middleX, middleY);
        // Both comparisons are strict, so of monitors with equal distance and area the first in
        // the list wins.
        const long area = static_cast<long>(monitor.bounds.width) * monitor.bounds.height;
        // Of monitors that overlap (one spanning others), the smallest holds the widget.
        if (distance < nearestDistance || (distance == nearestDistance && area < nearestArea)) {
            nearest = &monitor;
            nearestDistance = distance;
            nearestArea = area;
        }
    }
    // The empty name marks the place as absolute, and OnScreens returns such a place unchanged.
    if (!nearest) return {place, {}};
    return {{place.x - nearest->bounds.x, place.y - nearest->bounds.y}, nearest->name};
}

WindowPlace OnScreens(const KeptPlace& kept, const std::vector<NamedScreen>& monitors) {
    if (kept.monitor.empty() || monitors.empty()) return kept.place;
    const auto named = std::find_if(monitors.begin(), monitors.end(),
                                    [&](const NamedScreen& monitor) { return monitor.name == kept.monitor; });
    const WindowRect& origin = named != monitors.end() ? named->bounds : monitors.front().bounds;
    // A place kept at x 100 opens at 2020 when its monitor now starts at 1920.
    return {kept.place.x + origin.x, kept.place.y + origin.y};
}

}  // namespace zubo::host
