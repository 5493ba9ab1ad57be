// Without libpng no PNG file is written: a .png shot fails, as on a full disk, and BMP shots work.
#include <cerrno>

#include "platform/picture/picture_files.h"

namespace zubo::picture {

bool WritePng(const std::string&, const std::vector<std::uint8_t>&) {
    errno = ENOTSUP;
    return false;
}

}  // namespace zubo::picture
