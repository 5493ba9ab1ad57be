/*
 * Has librsvg draw the SVG into a Cairo image in memory, then unpacks Cairo's 32-bit pixels into
 * plain RGBA bytes.
 */
#include "tests/tools/icon/render_svg.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstring>

namespace zubo::test {

std::vector<std::uint8_t> RenderSvg(const std::filesystem::path& file, int size) {
    RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), nullptr);
    if (handle == nullptr) return {};
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cairo = cairo_create(surface);
    const RsvgRectangle whole{0, 0, static_cast<double>(size), static_cast<double>(size)};
    const bool drawn = rsvg_handle_render_document(handle, cairo, &whole, nullptr);
    // Cairo's pixels may be read directly only after a flush has finished any pending drawing.
    cairo_surface_flush(surface);
    std::vector<std::uint8_t> rgba;
    if (drawn) {
        const unsigned char* data = cairo_image_surface_get_data(surface);
        // Rows may be padded, so each one starts at a multiple of the stride, not of size * 4.
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                std::uint32_t argb = 0;
                std::memcpy(&argb, data + y * stride + x * 4, 4);
                // The pixel is a native-endian word with alpha in its top byte, so shifting gives
                // the same order on any machine: opaque yellow 0xFFFFFF00 becomes 255, 255, 0,
                // 255.
                for (const int shift : {16, 8, 0, 24}) rgba.push_back(static_cast<std::uint8_t>(argb >> shift));
            }
        }
    }
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    return rgba;
}

}  // namespace zubo::test
