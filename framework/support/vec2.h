#pragma once
// A 2-D vector in screen coordinates (x to the right, y downwards); angles are in degrees.

namespace zubo {

// The cosine and sine by which Rotate turns a vector for one angle, worked out once for many vectors.
struct Turn {
    double c;
    double s;
};

// The turn by degrees exactly as Rotate computes it: single-precision radians, double cosine and sine.
Turn TurnFor(float degrees);

struct Vec2 {
    float x;
    float y;

    // The vector's length.
    float Length() const;
    // The direction in 0 ... 360, growing clockwise on the screen from the +x axis; (0, 0) gives 0.
    float AngleDegrees() const;
    // Scales the vector to length 1 and returns the new value; a zero vector is left as it is.
    Vec2 Normalize();
    // Turns the vector clockwise on the screen by degrees and returns the new value.
    Vec2 Rotate(float degrees);
    // Turns the vector by a turn from TurnFor; the same result as Rotate with its angle.
    Vec2 RotateBy(const Turn& turn);
    // The distance to other.
    float Distance(const Vec2& other) const;
    // The angle between the two directions, 0 ... 180.
    float AngleBetween(const Vec2& other) const;
    // The shorter turn, in the sense of Rotate, from this direction onto other's, -180 ... 180.
    float SignedAngleBetween(const Vec2& other) const;
};

}  // namespace zubo
