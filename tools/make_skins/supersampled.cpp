/*
 * Draws shapes on a bitmap kFactor times as wide and high as the final picture, then reduces each
 * block of samples to one pixel. Stroke, Quad and Radial all end in Triangle, and Ring in Disc, so
 * those two do the scaling to samples. The drawing calls come first, then Resolve for an opaque
 * picture or ResolveOver for one with a colour key.
 */
#include "tools/make_skins/supersampled.h"

#include <cmath>

namespace zubo::skins {

namespace {

// Rounds to whole samples, so sizes move in quarter pixels: radii 0.9 and 1.1 both become 4
// samples.
int Large(float v) { return static_cast<int>(std::lround(v * kFactor)); }

}  // namespace

// large_ is declared before canvas_, so the bitmap exists when the canvas takes its handle and is
// destroyed after the canvas.
Supersampled::Supersampled(int width, int height, Colour fill)
    : width_(width),
      height_(height),
      large_(std::make_unique<Bitmap24>(width * kFactor, height * kFactor)),
      canvas_(std::make_unique<Canvas>(1, large_->Handle())) {
    canvas_->SetColor(fill.red, fill.green, fill.blue);
    canvas_->FillRectangle(0, 0, width * kFactor - 1, height * kFactor - 1);
}

void Supersampled::Disc(Point centre, float radius, Colour colour) {
    canvas_->SetColor(colour.red, colour.green, colour.blue);
    canvas_->FillCircle(Large(centre.x), Large(centre.y), Large(radius));
}

// The inner disc paints over whatever was inside the ring, so anything meant to show there has to
// be drawn afterwards.
void Supersampled::Ring(Point centre, float outer, float inner, Colour colour, Colour inside) {
    Disc(centre, outer, colour);
    Disc(centre, inner, inside);
}

void Supersampled::Triangle(Point a, Point b, Point c, Colour colour) {
    canvas_->SetColor(colour.red, colour.green, colour.blue);
    canvas_->FillTriangle(Large(a.x), Large(a.y), Large(b.x), Large(b.y), Large(c.x), Large(c.y));
}

// Splits along the diagonal from a to c. The corners must follow each other around the outline,
// and that diagonal must lie inside it.
void Supersampled::Quad(Point a, Point b, Point c, Point d, Colour colour) {
    Triangle(a, b, c, colour);
    Triangle(a, c, d, colour);
}

void Supersampled::Stroke(Point a, Point b, float halfWidth, Colour colour) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Two equal points give no direction, and the division below would be by zero.
    if (length == 0.0f) {
        return;
    }
    // The offset at right angles to the stroke: from (0, 0) to (10, 0) with half width 2 it is (0,
    // 2), giving edges at y = 2 and y = -2.
    const float nx = -dy / length * halfWidth;
    const float ny = dx / length * halfWidth;
    Quad({a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny},
         colour);
}

void Supersampled::Radial(Point centre, float degrees, float r0, float r1, float halfWidth,
                          Colour colour) {
    Stroke(OnDial(centre, degrees, r0), OnDial(centre, degrees, r1), halfWidth, colour);
}

void Supersampled::Resolve(Bitmap24& target) {
    constexpr int samples = kFactor * kFactor;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            int sum[3] = {0, 0, 0};
            for (int k = 0; k < samples; ++k) {
                // k walks the block row by row: k = 6 is row 1, column 2. The bytes of a sample
                // lie in the order blue, green, red.
                const std::uint8_t* p = large_->Bits() + (y * kFactor + k / kFactor) * large_->Stride() +
                                        (x * kFactor + k % kFactor) * 3;
                sum[0] += p[2];
                sum[1] += p[1];
                sum[2] += p[0];
            }
            // Adding half the divisor rounds to nearest: a sum of 24 gives 32 / 16 = 2.
            target.SetPixelRGB(x, y, (sum[0] + samples / 2) / samples, (sum[1] + samples / 2) / samples,
                               (sum[2] + samples / 2) / samples);
        }
    }
}

void Supersampled::ResolveOver(Bitmap24& target, Colour key, Colour backdrop) {
    constexpr int samples = kFactor * kFactor;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            int sum[3] = {0, 0, 0};
            int covered = 0;
            for (int k = 0; k < samples; ++k) {
                const std::uint8_t* p = large_->Bits() + (y * kFactor + k / kFactor) * large_->Stride() +
                                        (x * kFactor + k % kFactor) * 3;
                // A sample still in the key colour counts as uncovered, so the picture must have
                // been filled with the key and no shape may use it.
                if (p[2] == key.red && p[1] == key.green && p[0] == key.blue) {
                    continue;
                }
                sum[0] += p[2];
                sum[1] += p[1];
                sum[2] += p[0];
                ++covered;
            }
            // The key cannot be blended, so a pixel is either wholly key or wholly opaque: 7
            // covered samples of 16 give the key, 8 give a blend.
            if (2 * covered < samples) {
                target.SetPixelRGB(x, y, key.red, key.green, key.blue);
                continue;
            }
            const int rest = samples - covered;
            // With 12 samples of red 232 over a backdrop of red 24, the result is (2784 + 96) / 16
            // = 180.
            target.SetPixelRGB(x, y, (sum[0] + rest * backdrop.red) / samples,
                               (sum[1] + rest * backdrop.green) / samples,
                               (sum[2] + rest * backdrop.blue) / samples);
        }
    }
}

Point OnDial(Point centre, float degrees, float r) {
    const double radians = degrees * 3.14159265358979323846 / 180.0;
    // Sine goes with x and cosine is subtracted from y, because y grows downwards: 0 degrees is
    // straight up and 90 is to the right.
    return {centre.x + static_cast<float>(std::sin(radians) * r),
            centre.y - static_cast<float>(std::cos(radians) * r)};
}

}  // namespace zubo::skins
