// make_icon SIZE FILE: writes the program's icon, SIZE x SIZE pixels, as a PNG file;
// make_icon scalable FILE writes it as an SVG file.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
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

bool WriteText(const char* file, const std::string& text) {
    std::FILE* out = std::fopen(file, "wb");
    if (out == nullptr) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    return std::fclose(out) == 0 && written;
}

// Writes the icon the size asks for; 2 for a bad size, 1 when the file cannot be written.
int WriteIcon(const char* size, const char* file) {
    if (std::strcmp(size, "scalable") == 0) {
        const std::string svg = zubo::icon::DrawClockIconSvg();
        if (svg.empty()) return 2;
        return WriteText(file, svg) ? 0 : 1;
    }
    const int pixels = std::atoi(size);
    const std::vector<std::uint8_t> rgba = zubo::icon::DrawClockIcon(pixels);
    if (rgba.empty()) return 2;
    return WriteRgbaPng(file, pixels, rgba) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const int status = argc == 3 ? WriteIcon(argv[1], argv[2]) : 2;
    if (status == 2) std::fprintf(stderr, "usage: make_icon SIZE|scalable FILE (SIZE 1 ... 1024)\n");
    if (status == 1) std::fprintf(stderr, "make_icon: cannot write %s\n", argv[2]);
    return status;
}
