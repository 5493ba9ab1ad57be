#include <algorithm>
#include <vector>

#include "platform/gdi/raster_spans.h"

namespace zubo {
namespace {

// Where each edge crossing row y starts the next run: the first column at or right of the crossing.
// Pixel (x, y) stands for the point (x, y), the grid the pen draws on, so that fill and outline meet.
std::vector<long long> RowCrossings(const std::vector<POINT>& points, int y) {
    std::vector<long long> crossings;
    for (std::size_t k = 0; k < points.size(); ++k) {
        POINT a = points[k];
        POINT b = points[(k + 1) % points.size()];
        if (a.y == b.y) continue;
        if (a.y > b.y) std::swap(a, b);
        if (y < a.y || y >= b.y) continue;
        const long long rise = b.y - a.y;
        const long long run = static_cast<long long>(b.x) - a.x;
        crossings.push_back(device::CeilDiv(a.x * rise + (static_cast<long long>(y) - a.y) * run, rise));
    }
    std::sort(crossings.begin(), crossings.end());
    return crossings;
}

// Fills the pixels inside the polygon, alternate rule; those on a left or top edge count as inside,
// those on a right or bottom edge do not (the outline covers them).
void FillPolygon(const device::DrawTarget& target, const std::vector<POINT>& points, std::uint32_t pixel) {
    const auto [low, high] = std::minmax_element(points.begin(), points.end(),
                                                 [](const POINT& a, const POINT& b) { return a.y < b.y; });
    const int first = std::max(low->y, target.clip.top);
    const int last = std::min(high->y, target.clip.bottom);
    for (int y = first; y < last; ++y) {
        const std::vector<long long> crossings = RowCrossings(points, y);
        for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
            const long long left = std::max<long long>(crossings[k], target.clip.left);
            const long long right = std::min<long long>(crossings[k + 1], target.clip.right);
            if (left < right) device::PaintClippedSpan(target, y, static_cast<int>(left), static_cast<int>(right), pixel);
        }
    }
}

}  // namespace

BOOL Polygon(HDC dc, const POINT* points, int count) {
    const device::DeviceContext* context = device::FindDc(dc);
    const std::optional<device::DrawTarget> target = device::ResolveTarget(dc);
    if (!context || !target || !points || count < 2) return FALSE;
    std::vector<POINT> clamped;
    for (int k = 0; k < count; ++k) {
        clamped.push_back(POINT{device::ClampCoordinate(points[k].x), device::ClampCoordinate(points[k].y)});
    }
    FillPolygon(*target, clamped, device::EncodeColour(target->pixels, device::CurrentBrush(*context).colour));
    clamped.push_back(clamped.front());
    return Polyline(dc, clamped.data(), static_cast<int>(clamped.size()));
}

}  // namespace zubo
