#pragma once
// A picture drawn with the framework's canvas at four times its size and averaged down, so that
// its edges come out smooth. Coordinates are those of the final picture, in fractions of a pixel.
#include <memory>

#include "framework/gdi/bitmap24.h"
#include "framework/gdi/canvas.h"

namespace zubo::skins {

struct Colour {
    int red;
    int green;
    int blue;
};

struct Point {
    float x;
    float y;
};

constexpr int kFactor = 4;

class Supersampled {
public:
    // A picture of width x height final pixels, filled with fill.
    Supersampled(int width, int height, Colour fill);

    void Disc(Point centre, float radius, Colour colour);
    // A circle line between the two radii, drawn over a backdrop of the given colour.
    void Ring(Point centre, float outer, float inner, Colour colour, Colour inside);
    void Quad(Point a, Point b, Point c, Point d, Colour colour);
    void Triangle(Point a, Point b, Point c, Colour colour);
    // A straight stroke of the given half width from a to b, with square ends.
    void Stroke(Point a, Point b, float halfWidth, Colour colour);
    // A stroke along the radius at angle degrees clockwise from 12 o'clock, from radius r0 to r1.
    void Radial(Point centre, float degrees, float r0, float r1, float halfWidth, Colour colour);

    // Averages each final pixel's samples into target, which has the final size.
    void Resolve(Bitmap24& target);
    // For hands: pixels less than half covered become the key; the others blend their colour with
    // the backdrop they will mostly lie on, in proportion to their cover.
    void ResolveOver(Bitmap24& target, Colour key, Colour backdrop);

    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_;
    int height_;
    std::unique_ptr<Bitmap24> large_;
    std::unique_ptr<Canvas> canvas_;
};

// The point at radius r and angle degrees clockwise from 12 o'clock about centre.
Point OnDial(Point centre, float degrees, float r);

}  // namespace zubo::skins
