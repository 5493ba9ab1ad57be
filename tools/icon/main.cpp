// make_icon SIZE FILE: writes the program's icon, SIZE x SIZE pixels, as a PNG file.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tools/icon/clock_icon.h"

namespace {

bool WriteRgbaPng(const char* file, int size, const std::vector<std::uint8_t>& rgba) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size);
    image.height = static_cast<png_uint_32>(size);
    image.format = PNG_FORMAT_RGBA;
    const int written = png_image_write_to_file(&image, file, 0, rgba.data(), 0, nullptr);
    png_image_free(&image);
    return written != 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int size = argc == 3 ? std::atoi(argv[1]) : 0;
    const std::vector<std::uint8_t> rgba = zubo::icon::DrawClockIcon(size);
    if (rgba.empty()) {
        std::fprintf(stderr, "usage: make_icon SIZE FILE (SIZE 1 ... 1024)\n");
        return 2;
    }
    if (!WriteRgbaPng(argv[2], size, rgba)) {
        std::fprintf(stderr, "make_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
