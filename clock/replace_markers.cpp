#include <algorithm>
#include <cstddef>

#include "clock/skin_rules.h"

namespace zubo {

namespace {

constexpr int kBlock = 16;

// Whether any of the 16 pixels is the marker: a fixed count with no early exit, so that the
// compiler compares them all at once.
bool BlockHolds(const std::uint16_t* pixels, std::uint16_t marker) {
    unsigned found = 0;
    for (int k = 0; k < kBlock; ++k) found |= pixels[k] == marker ? 1u : 0u;
    return found != 0;
}

}  // namespace

MarkerScan ReplaceMarkers(Surface& image, int left, int top, int columns, int rows,
                          std::uint16_t marker) {
    MarkerScan scan;
    const int firstColumn = std::max(left, 0);
    const int endColumn = std::min(left + columns, image.width);
    const int firstRow = std::max(top, 0);
    const int endRow = std::min(top + rows, image.height);
    const std::ptrdiff_t last = static_cast<std::ptrdiff_t>(image.width) * image.height - 1;
    for (int y = firstRow; y < endRow; ++y) {
        const std::uint16_t* row = image.pixels + static_cast<std::ptrdiff_t>(y) * image.width;
        for (int x = firstColumn; x < endColumn; ++x) {
            // Pixels are written only where the scan stands, so the ones ahead still hold what they
            // held at the start, and a block of them without a marker can be passed over whole.
            if ((x - firstColumn) % kBlock == 0 && x + kBlock <= endColumn && !BlockHolds(row + x, marker)) {
                x += kBlock - 1;
                continue;
            }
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
