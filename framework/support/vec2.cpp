#include "framework/support/vec2.h"

#include <cmath>

namespace zubo {

namespace {

// The double nearest to 57.2957795131, which is not quite 180 / pi.
constexpr double kDegreesPerRadian = 57.29577951309679;
// The single-precision value of pi / 180.
constexpr float kRadiansPerDegree = 0.0174532924f;

// The two ways round between two directions: d directly, e across the 0/360 line.
struct Ways {
    float a;
    float b;
    float d;
    float e;
};

Ways WaysBetween(const Vec2& from, const Vec2& to);
float SquareRoot(float squared);

}  // namespace

float Vec2::Length() const {
    return SquareRoot(x * x + y * y);
}

float Vec2::AngleDegrees() const {
    double angle = std::atan2(static_cast<double>(y), static_cast<double>(x)) * kDegreesPerRadian;
    if (angle < 0) angle = angle + 360.0;
    return static_cast<float>(angle);
}

Vec2 Vec2::Normalize() {
    const float length = Length();
    if (length == 0) return *this;
    const float inverse = 1.0f / length;
    x = inverse * x;
    y = y * inverse;
    return *this;
}

Turn TurnFor(float degrees) {
    const float radians = degrees * kRadiansPerDegree;
    return Turn{std::cos(static_cast<double>(radians)), std::sin(static_cast<double>(radians))};
}

Vec2 Vec2::Rotate(float degrees) { return RotateBy(TurnFor(degrees)); }

Vec2 Vec2::RotateBy(const Turn& turn) {
    const double oldX = x;
    const double oldY = y;
    x = static_cast<float>((-turn.s) * oldY + oldX * turn.c);
    y = static_cast<float>(turn.c * oldY + oldX * turn.s);
    return *this;
}

float Vec2::Distance(const Vec2& other) const {
    const float dx = x - other.x;
    const float dy = y - other.y;
    return SquareRoot(dx * dx + dy * dy);
}

float Vec2::AngleBetween(const Vec2& other) const {
    const Ways ways = WaysBetween(*this, other);
    if (ways.a == ways.b) return 0;
    return ways.d < ways.e ? ways.d : ways.e;
}

float Vec2::SignedAngleBetween(const Vec2& other) const {
    const Ways ways = WaysBetween(*this, other);
    if (ways.a == ways.b) return 0;
    if (ways.d < ways.e) return ways.a < ways.b ? ways.d : -ways.d;
    // Exactly opposite directions take this branch too: plus only when this angle is beyond 180.
    return ways.a > 180 ? ways.e : -ways.e;
}

namespace {

// A single-precision sum of squares, rooted in double precision and rounded back.
float SquareRoot(float squared) { return static_cast<float>(std::sqrt(static_cast<double>(squared))); }

Ways WaysBetween(const Vec2& from, const Vec2& to) {
    const float a = from.AngleDegrees();
    const float b = to.AngleDegrees();
    const float hi = a > b ? a : b;
    const float lo = a > b ? b : a;
    return Ways{a, b, hi - lo, (lo + 360.0f) - hi};
}

}  // namespace

}  // namespace zubo
