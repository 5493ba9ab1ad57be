/*
 * Checks the exact whole-pixel corners that DrawHand passes to FillTriangle, read from a recording
 * surface instead of from a picture.
 */
#include <gtest/gtest.h>

#include "clock/built_in_face.h"
#include "tests/clock/recording_surface.h"

namespace zubo {
namespace {

using testing::RecordingSurface;
using testing::TriangleCall;

struct Point {
    int x, y;
};

// With the hand pointing up, the corners run from the lower left over the two at the tip to the
// lower right.
struct Case {
    const char* name;
    float length, widthRatio, angle;
    int offset;
    Point p0, p1, p2, p3;
};

TEST(DrawHand, FillsTheTurnedRectangleAsTwoTrianglesFromItsFirstCorner) {
    // Hour hand at 0: the width is 80 * 0.09 = 7.2, so 3.6 lies to each side of and below the
    // centre (120, 160). 116.4, 123.6 and 163.6 are cut to 116, 123 and 163; the tip is at 160 -
    // 80 = 80. A tick's offset shifts it against its direction, so angle 360 lands at the bottom.
    const Case cases[] = {
        {"hour hand at 0", 80, 0.09f, 0, 0, {116, 163}, {116, 80}, {123, 80}, {123, 163}},
        {"minute hand at 0", 100, 0.05f, 0, 0, {117, 162}, {117, 60}, {122, 60}, {122, 162}},
        {"second hand at 0", 100, 0.01f, 0, 0, {119, 160}, {119, 60}, {120, 60}, {120, 160}},
        {"hour hand at 30", 80, 0.09f, 30, 0, {115, 161}, {156, 88}, {163, 92}, {121, 164}},
        {"hour hand at 390", 80, 0.09f, 390, 0, {115, 161}, {156, 88}, {163, 92}, {121, 164}},
        // At 01:30 the centre is added in single precision; a double sum would give (114, 159) and (119, 165).
        {"hour hand at 45", 80, 0.09f, 45, 0, {114, 160}, {174, 100}, {179, 105}, {120, 165}},
        {"tick 15", 15, 0.1f, 270, 100, {220, 160}, {205, 160}, {205, 159}, {220, 159}},
        {"tick 30", 15, 0.1f, 360, 100, {119, 260}, {119, 245}, {120, 245}, {120, 260}},
        {"tick 45", 15, 0.1f, 450, 100, {19, 159}, {35, 159}, {35, 160}, {19, 160}},
    };
    for (const Case& c : cases) {
        RecordingSurface surface;
        DrawHand(surface, c.length, c.widthRatio, c.angle, 0x1234, c.offset);
        // A wrong count stops the test here, because the next lines index both entries.
        ASSERT_EQ(surface.triangles.size(), 2u) << c.name;
        EXPECT_EQ(surface.triangles[0], (TriangleCall{c.p0.x, c.p0.y, c.p1.x, c.p1.y, c.p2.x, c.p2.y, 0x1234})) << c.name;
        EXPECT_EQ(surface.triangles[1], (TriangleCall{c.p0.x, c.p0.y, c.p2.x, c.p2.y, c.p3.x, c.p3.y, 0x1234})) << c.name;
    }
}

}  // namespace
}  // namespace zubo
