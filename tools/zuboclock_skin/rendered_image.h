#pragma once
// A picture drawn by cairo in memory: 32-bit pixels with premultiplied alpha.
#include <cairo.h>

#include <cstdint>
#include <memory>

namespace zubo::skins {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Rgb&) const = default;
};

class RenderedImage {
public:
    // A fully transparent picture of that size.
    RenderedImage(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // A drawing context on the picture, freed with the returned pointer.
    std::unique_ptr<cairo_t, void (*)(cairo_t*)> Draw();

    // The picture turned a quarter turn anticlockwise, pixel for pixel: what pointed right points
    // up, and pixel (x, y) of the turned picture is pixel (Width() - 1 - y, x) of this one.
    RenderedImage TurnedAnticlockwise() const;

    // The pixel's coverage, 0 (none) to 255 (whole); 0 outside the picture.
    int Alpha(int x, int y) const;
    // The pixel laid over under: its colour where it covers, under's where it does not.
    Rgb Over(int x, int y, Rgb under) const;

private:
    std::uint32_t Pixel(int x, int y) const;

    int width_;
    int height_;
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface_;
};

}  // namespace zubo::skins
