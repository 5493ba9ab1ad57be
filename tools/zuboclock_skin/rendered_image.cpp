/*
 * Keeps a picture in one cairo ARGB32 surface that the methods here share. Callers paint through
 * the context from Draw, then read single pixels with Alpha and Over, or take a rotated copy. Both
 * readers go through Pixel, which checks the bounds and flushes pending drawing before it touches
 * the bytes.
 */
#include "tools/zuboclock_skin/rendered_image.h"

#include <cstring>

namespace zubo::skins {

RenderedImage::RenderedImage(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy) {}

std::unique_ptr<cairo_t, void (*)(cairo_t*)> RenderedImage::Draw() {
    return {cairo_create(surface_.get()), cairo_destroy};
}

RenderedImage RenderedImage::TurnedAnticlockwise() const {
    RenderedImage turned(height_, width_);
    cairo_surface_flush(surface_.get());
    const std::uint8_t* from = cairo_image_surface_get_data(surface_.get());
    const int fromStride = cairo_image_surface_get_stride(surface_.get());
    std::uint8_t* to = cairo_image_surface_get_data(turned.surface_.get());
    const int toStride = cairo_image_surface_get_stride(turned.surface_.get());
    for (int y = 0; y < turned.height_; ++y) {
        for (int x = 0; x < turned.width_; ++x) {
            // A 3 x 2 picture turns into a 2 x 3 one: its pixel (0, 0) comes from (2, 0), the old
            // top right corner. Each surface needs its own stride, as cairo may pad rows.
            std::memcpy(to + y * toStride + x * 4, from + x * fromStride + (width_ - 1 - y) * 4, 4);
        }
    }
    // The bytes were written without cairo, which must be told before it uses the surface again.
    cairo_surface_mark_dirty(turned.surface_.get());
    return turned;
}

int RenderedImage::Alpha(int x, int y) const {
    return static_cast<int>(Pixel(x, y) >> 24);
}

Rgb RenderedImage::Over(int x, int y, Rgb under) const {
    const std::uint32_t pixel = Pixel(x, y);
    // Channels are premultiplied, so the colour underneath adds in what the pixel leaves uncovered.
    const int uncovered = 255 - static_cast<int>(pixel >> 24);
    // Adding 127 rounds to the nearest: 100 at alpha 128 over 50 gives (25500 + 6350 + 127) / 255
    // = 125.
    const auto blend = [uncovered](std::uint32_t premultiplied, int below) {
        return (static_cast<int>(premultiplied) * 255 + below * uncovered + 127) / 255;
    };
    return {blend(pixel >> 16 & 0xff, under.red), blend(pixel >> 8 & 0xff, under.green),
            blend(pixel & 0xff, under.blue)};
}

// The pixel as alpha, red, green and blue from the high byte down; 0 (transparent) outside.
std::uint32_t RenderedImage::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    cairo_surface_flush(surface_.get());
    const std::uint8_t* data = cairo_image_surface_get_data(surface_.get());
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, data + y * cairo_image_surface_get_stride(surface_.get()) + x * 4, sizeof pixel);
    return pixel;
}

}  // namespace zubo::skins
