#include <png.h>

#include "platform/picture/picture_files.h"

namespace zubo::picture {

bool WritePng(const std::string& file, const std::vector<std::uint8_t>& rgb) {
    if (rgb.size() != static_cast<std::size_t>(device::kScreenPixels) * 3) return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = device::kScreenWidth;
    image.height = device::kScreenHeight;
    image.format = PNG_FORMAT_RGB;
    const int written = png_image_write_to_file(&image, file.c_str(), 0, rgb.data(), 0, nullptr);
    png_image_free(&image);
    return written != 0;
}

}  // namespace zubo::picture
