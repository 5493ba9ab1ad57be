/*
 * Pins the length, angle and rotation results of Vec2 down to the last bit. Angles are in degrees
 * with y pointing down, so they grow clockwise on the screen. Normalize, Rotate and RotateBy
 * change the vector itself and also return the new value, and the tests check both. Many expected
 * values are hex floats, since these name one exact float.
 */
#include "framework/support/vec2.h"

#include <gtest/gtest.h>

namespace zubo {
namespace {

// Floats are compared bit for bit: the face depends on the exact rounding of every step.
void ExpectVec(const Vec2& actual, float x, float y) {
    EXPECT_EQ(actual.x, x);
    EXPECT_EQ(actual.y, y);
}

TEST(Vec2, LengthAndDistance) {
    EXPECT_EQ((Vec2{3, 4}).Length(), 5.0f);
    EXPECT_EQ((Vec2{0, 0}).Length(), 0.0f);
    EXPECT_EQ((Vec2{1, 2}).Distance(Vec2{4, 6}), 5.0f);
    EXPECT_EQ((Vec2{4, 6}).Distance(Vec2{1, 2}), 5.0f);
}

TEST(Vec2, NormalizeScalesToUnitLengthAndReturnsTheNewValue) {
    Vec2 v{3, 4};
    const Vec2 copy = v.Normalize();
    ExpectVec(v, 0x1.333334p-1f, 0x1.99999ap-1f);  // 0.6000000238, 0.8000000119
    ExpectVec(copy, v.x, v.y);
    // A vector without length stays zero instead of being divided by 0.
    Vec2 zero{0, 0};
    ExpectVec(zero.Normalize(), 0, 0);
    ExpectVec(zero, 0, 0);
}

TEST(Vec2, AngleDegreesGrowsClockwiseFromTheXAxis) {
    const struct Case { Vec2 v; float degrees; } cases[] = {
        {{1, 0}, 0},   {{0, 1}, 90},  {{-1, 0}, 180}, {{0, -1}, 270},
        {{0, 0}, 0},   {{1, 1}, 45},
        {{1, -1e-30f}, 360},                   // the tiny negative angle plus 360 rounds to 360
        {{1, -0.000001f}, 0x1.67fffcp+8f},     // 359.99994
    };
    // Angles below the x axis come out negative at first and get 360 added, so (0, -1) gives 270.
    for (const Case& c : cases) EXPECT_EQ(c.v.AngleDegrees(), c.degrees) << c.v.x << ", " << c.v.y;
}

TEST(Vec2, RotateTurnsClockwiseOnTheScreenWithSinglePrecisionRadians) {
    const struct Case { Vec2 v; float degrees; float x, y; } cases[] = {
        {{1, 0}, 90, -0x1.777a5cp-25f, 1},      // -4.371139e-8, not exactly 0
        {{1, 0}, 180, -1, -0x1.777a5cp-24f},    // -8.742278e-8
        {{0, -1}, 90, 1, 0x1.777a5cp-25f},
        {{1, 0}, -90, -0x1.777a5cp-25f, -1},
        {{3, 4}, 45, -0x1.6a09eap-1f, 0x1.3cc8aap+2f},
        {{0, -50}, 30, 25, -0x1.5a69p+5f},
    };
    for (const Case& c : cases) {
        // Rotate changes its vector, so it works on a copy of the constant case.
        Vec2 v = c.v;
        const Vec2 copy = v.Rotate(c.degrees);
        ExpectVec(v, c.x, c.y);
        ExpectVec(copy, c.x, c.y);
    }
}

TEST(Vec2, RotateByAWorkedOutTurnGivesTheSameBits) {
    // 0.75 and its multiples here are exact floats, so the loop meets both ends and tries 1921
    // angles.
    for (float degrees = -720; degrees <= 720; degrees += 0.75f) {
        Vec2 rotated{-3.75f, 63.5f};
        Vec2 turned = rotated;
        rotated.Rotate(degrees);
        // A turn worked out once by TurnFor can serve many vectors, provided it rounds just as
        // Rotate does.
        ExpectVec(turned.RotateBy(TurnFor(degrees)), rotated.x, rotated.y);
    }
}

TEST(Vec2, AngleBetweenTakesTheShorterWay) {
    const struct Case { Vec2 a, b; float degrees; } cases[] = {
        {{1, 0}, {0, 1}, 90}, {{1, 0}, {0, -1}, 90}, {{1, 0}, {-1, 0}, 180}, {{2, 0}, {5, 0}, 0}, {{1, 1}, {0, -1}, 135},
    };
    for (const Case& c : cases) {
        // (1, 1) lies at 45 and (0, -1) at 270: they are 225 apart one way, so the result is 360 -
        // 225 = 135.
        EXPECT_EQ(c.a.AngleBetween(c.b), c.degrees) << c.a.x << "," << c.a.y << " to " << c.b.x << "," << c.b.y;
        EXPECT_EQ(c.b.AngleBetween(c.a), c.degrees);
    }
}

TEST(Vec2, SignedAngleBetweenIsTheTurnOntoTheOther) {
    const struct Case { Vec2 from, to; float degrees; } cases[] = {
        {{1, 0}, {0, 1}, 90},    {{0, 1}, {1, 0}, -90},    {{1, 0}, {0, -1}, -90},  {{0, -1}, {1, 0}, 90},
        {{3, 0}, {1, 0}, 0},
        // Exactly opposite: plus only when the starting angle is beyond 180.
        {{1, 0}, {-1, 0}, -180}, {{-1, 0}, {1, 0}, -180}, {{0, -1}, {0, 1}, 180}, {{0, 1}, {0, -1}, -180},
    };
    for (const Case& c : cases) {
        // The turn is the target angle minus the starting one, brought back into half a circle:
        // from 0 to 270 gives 270 - 360 = -90, from 270 to 0 gives -270 + 360 = 90.
        EXPECT_EQ(c.from.SignedAngleBetween(c.to), c.degrees)
            << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
    }
}

}  // namespace
}  // namespace zubo
