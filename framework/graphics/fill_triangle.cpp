#include <algorithm>
#include <utility>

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
void FillRow(Surface& target, int row, float edgeX1, float edgeX2, std::uint16_t pixel);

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
    for (int row = firstRow; row < stopRow; ++row) {
        if (row >= 0) FillRow(target, row, longEdge.x, shortEdge.x, pixel);
        longEdge.x += longEdge.step;
        shortEdge.x += shortEdge.step;
    }
}

// Truncates toward zero; values far outside any surface are held at +-2^30 so the conversion stays defined.
int TruncateToColumn(float x) {
    constexpr float kFar = 1073741824.0f;
    if (x <= -kFar) return -1073741824;
    if (x >= kFar) return 1073741824;
    return static_cast<int>(x);
}

void FillRow(Surface& target, int row, float edgeX1, float edgeX2, std::uint16_t pixel) {
    const int left = std::max(TruncateToColumn(std::min(edgeX1, edgeX2)), 0);
    const int right = std::min(TruncateToColumn(std::max(edgeX1, edgeX2)), target.width - 1);
    if (left > right) return;
    std::fill_n(target.pixels + static_cast<std::ptrdiff_t>(row) * target.width + left, right - left + 1, pixel);
}

}  // namespace

}  // namespace zubo
