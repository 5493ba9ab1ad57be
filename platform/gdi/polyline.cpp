#include <algorithm>
#include <cstdlib>

#include "platform/gdi/raster_spans.h"

namespace zubo {
namespace {

// i x delta / steps rounded to the nearest integer, halves toward zero (toward the line's start),
// as a classic Bresenham line steps.
long long NearestTowardStart(long long i, long long delta, long long steps) {
    const long long magnitude = (2 * i * std::llabs(delta) + steps - 1) / (2 * steps);
    return delta < 0 ? -magnitude : magnitude;
}

// Stamps the pen on every pixel of the thin line from (x0, y0) towards (x1, y1), the end pixel
// left out; only the steps whose main coordinate can reach the clip are visited.
void DrawSegment(const device::DrawTarget& target, POINT from, POINT to, int penWidth, std::uint32_t pixel) {
    const long long dx = to.x - from.x;
    const long long dy = to.y - from.y;
    const long long steps = std::max(std::llabs(dx), std::llabs(dy));
    if (steps == 0) return;
    const bool alongX = std::llabs(dx) >= std::llabs(dy);
    const long long start = alongX ? from.x : from.y;
    const long long direction = (alongX ? dx : dy) < 0 ? -1 : 1;
    const long long low = (alongX ? target.clip.left : target.clip.top) - penWidth;
    const long long high = (alongX ? target.clip.right : target.clip.bottom) + penWidth;
    // Steps i with low <= start + direction * i < high.
    long long first = direction > 0 ? low - start : start - high + 1;
    long long last = direction > 0 ? high - 1 - start : start - low;
    first = std::max(first, 0LL);
    last = std::min(last, steps - 1);
    for (long long i = first; i <= last; ++i) {
        const long long x = from.x + NearestTowardStart(i, dx, steps);
        const long long y = from.y + NearestTowardStart(i, dy, steps);
        device::StampPen(target, static_cast<int>(x), static_cast<int>(y), penWidth, pixel);
    }
}

}  // namespace

BOOL Polyline(HDC dc, const POINT* points, int count) {
    const device::DeviceContext* context = device::FindDc(dc);
    const std::optional<device::DrawTarget> target = device::ResolveTarget(dc);
    if (!context || !target || !points || count < 2) return FALSE;
    const device::Pen pen = device::CurrentPen(*context);
    const std::uint32_t pixel = device::EncodeColour(target->pixels, pen.colour);
    const int penWidth = std::min(pen.width, device::kEllipseLimit);
    for (int k = 0; k + 1 < count; ++k) {
        const POINT from{device::ClampCoordinate(points[k].x), device::ClampCoordinate(points[k].y)};
        const POINT to{device::ClampCoordinate(points[k + 1].x), device::ClampCoordinate(points[k + 1].y)};
        DrawSegment(*target, from, to, penWidth, pixel);
    }
    return TRUE;
}

}  // namespace zubo
