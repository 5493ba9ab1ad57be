/*
 * Lets a test check the exact arguments of triangle and circle fills while the pixels still come
 * out as on a plain Surface.
 */
#pragma once
// Test helper: a 240 x 320 surface that records every fill it is asked for, and then fills.
#include <vector>

#include "framework/graphics/surface.h"

namespace zubo::testing {

// The defaulted comparison covers all fields, so one EXPECT_EQ checks a whole call.
struct TriangleCall {
    int x1, y1, x2, y2, x3, y3;
    std::uint16_t pixel;
    bool operator==(const TriangleCall&) const = default;
};

struct CircleCall {
    int centreX, centreY, radius;
    std::uint16_t pixel;
    bool operator==(const CircleCall&) const = default;
};

class RecordingSurface : public Surface {
public:
    RecordingSurface() : Surface(240, 320) {}

    void FillTriangle(int x1, int y1, int x2, int y2, int x3, int y3, std::uint16_t pixel) override {
        // Corners are kept in the order given, before the base class sees them.
        triangles.push_back({x1, y1, x2, y2, x3, y3, pixel});
        Surface::FillTriangle(x1, y1, x2, y2, x3, y3, pixel);
    }
    void FillCircle(int centreX, int centreY, int radius, std::uint16_t pixel) override {
        circles.push_back({centreX, centreY, radius, pixel});
        Surface::FillCircle(centreX, centreY, radius, pixel);
    }

    // Nothing here empties the lists, so a fresh surface per case keeps the counts apart.
    std::vector<TriangleCall> triangles;
    std::vector<CircleCall> circles;
};

}  // namespace zubo::testing
