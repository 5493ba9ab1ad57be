#include <algorithm>
#include <cstddef>

#include "clock/skin_rules.h"

namespace zubo {

MarkerScan ReplaceMarkers(Surface& image, int left, int top, int columns, int rows,
                          std::uint16_t marker) {
    MarkerScan scan;
    const int firstColumn = std::max(left, 0);
    const int endColumn = std::min(left + columns, image.width);
    const int firstRow = std::max(top, 0);
    const int endRow = std::min(top + rows, image.height);
    const std::ptrdiff_t last = static_cast<std::ptrdiff_t>(image.width) * image.height - 1;
    for (int y = firstRow; y < endRow; ++y) {
        for (int x = firstColumn; x < endColumn; ++x) {
            const std::ptrdiff_t index = static_cast<std::ptrdiff_t>(y) * image.width + x;
            if (image.pixels[index] != marker) {
                continue;
            }
            // The block's last pixel has no pixel after it and takes its left neighbour's value.
            const std::ptrdiff_t source = index < last ? index + 1 : index - 1;
            if (source >= 0) {
                image.pixels[index] = image.pixels[source];
            }
            if (scan.count == 0) {
                scan.firstX = x - left;
                scan.firstY = y - top;
            }
            scan.lastX = x - left;
            scan.lastY = y - top;
            ++scan.count;
        }
    }
    return scan;
}

}  // namespace zubo
