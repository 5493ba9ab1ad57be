#include <algorithm>
#include <utility>

#include "framework/graphics/span_fill.h"
#include "framework/graphics/surface.h"

namespace zubo {

namespace {

struct Vertex {
    int x;
    int y;
};

// One edge of the triangle as it crosses the rows: its x at the top of the current row and its step.
struct Edge {
    float x;
    float step;
};

Edge EdgeBetween(Vertex from, Vertex to);
void SortByRow(Vertex& a, Vertex& b, Vertex& c);
void FillPart(Surface& target, int firstRow, int endRow, Edge& longEdge, Edge shortEdge, std::uint16_t pixel);
std::int64_t TruncateTowardZero(float x);

}  // namespace

void Surface::FillTriangle(int x1, int y1, int x2, int y2, int x3, int y3, std::uint16_t pixel) {
    Vertex a{x1, y1};
    Vertex b{x2, y2};
    Vertex c{x3, y3};
    SortByRow(a, b, c);
    if (c.y == a.y) return;
    // The long edge from the top vertex to the bottom one carries on from the upper part into the lower.
    Edge longEdge = EdgeBetween(a, c);
    if (a.y < b.y) FillPart(*this, a.y, b.y, longEdge, EdgeBetween(a, b), pixel);
    if (b.y < c.y) FillPart(*this, b.y, c.y, longEdge, EdgeBetween(b, c), pixel);
}

namespace {

// The edge starts at float(from.x) and moves by float(dx) / float(dy) per row, in single precision.
Edge EdgeBetween(Vertex from, Vertex to) {
    const auto dx = static_cast<float>(static_cast<std::int64_t>(to.x) - from.x);
    const auto dy = static_cast<float>(static_cast<std::int64_t>(to.y) - from.y);
    return Edge{static_cast<float>(from.x), dx / dy};
}

// Three compare-and-swap steps; vertices on the same row keep their argument order.
void SortByRow(Vertex& a, Vertex& b, Vertex& c) {
    if (a.y > b.y) std::swap(a, b);
    if (b.y > c.y) std::swap(b, c);
    if (a.y > b.y) std::swap(a, b);
}

// Rows firstRow ... endRow - 1; both edges advance after every row, also after rows that are skipped.
void FillPart(Surface& target, int firstRow, int endRow, Edge& longEdge, Edge shortEdge, std::uint16_t pixel) {
    const int stopRow = std::min(endRow, target.height);
    // Local copies, so the edges stay in registers while pixels are stored.
    float longX = longEdge.x;
    float shortX = shortEdge.x;
    int row = firstRow;
    for (; row < std::min(stopRow, 0); ++row) {
        longX += longEdge.step;
        shortX += shortEdge.step;
    }
    if (row < stopRow) {
        const std::ptrdiff_t width = target.width;
        const std::int64_t lastColumn = width - 1;
        std::uint16_t* rowPixels = target.pixels + row * width;
        for (; row < stopRow; ++row) {
            const std::int64_t left = std::max<std::int64_t>(TruncateTowardZero(std::min(longX, shortX)), 0);
            const std::int64_t right = std::min(TruncateTowardZero(std::max(longX, shortX)), lastColumn);
            if (left <= right) FillSpan(rowPixels + left, right - left + 1, pixel);
            rowPixels += width;
            longX += longEdge.step;
            shortX += shortEdge.step;
        }
    }
    longEdge.x = longX;
}

// Truncates in 64 bits: edges of far-off vertices may run beyond the int range and are still clipped exactly.
std::int64_t TruncateTowardZero(float x) { return static_cast<std::int64_t>(x); }

}  // namespace

}  // namespace zubo
