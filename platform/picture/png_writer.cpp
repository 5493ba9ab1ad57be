/*
 * Hands RGB triples to libpng's simplified write interface, which encodes them into a replacement
 * file that is committed only after libpng reports success.
 */
#include <png.h>

#include "platform/files/replacement_file.h"
#include "platform/picture/picture_files.h"

namespace zubo::picture {

bool WritePng(const std::string& file, const std::vector<std::uint8_t>& rgb) {
    // libpng takes the picture's size from width and height, so a shorter vector would be read
    // past its end.
    if (rgb.size() != static_cast<std::size_t>(device::kScreenPixels) * 3) return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = device::kScreenWidth;
    image.height = device::kScreenHeight;
    image.format = PNG_FORMAT_RGB;
    device::ReplacementFile replacement(file, "wb");
    if (!replacement.Stream()) return false;
    const int written = png_image_write_to_stdio(&image, replacement.Stream(), 0, rgb.data(), 0, nullptr);
    png_image_free(&image);
    return written != 0 && replacement.Commit();
}

}  // namespace zubo::picture
