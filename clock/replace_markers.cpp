#include <algorithm>
#include <cstddef>

#include "clock/skin_rules.h"

namespace zubo {

namespace {

constexpr int kBlock = 16;

// Whether any of the count pixels is the marker: blocks of a fixed 16 with no early exit, gathered
// lane by lane and looked at once at the end, so that the compiler compares many at a time.
bool RunHolds(const std::uint16_t* pixels, int count, std::uint16_t marker) {
    std::uint16_t lanes[kBlock] = {};
    int x = 0;
    for (; x + kBlock <= count; x += kBlock) {
        for (int k = 0; k < kBlock; ++k) lanes[k] |= pixels[x + k] == marker ? 1 : 0;
    }
    std::uint16_t found = 0;
    for (; x < count; ++x) found |= pixels[x] == marker ? 1 : 0;
    for (const std::uint16_t lane : lanes) found |= lane;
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
        int x = firstColumn;
        // Pixels are written only where the scan stands, so the ones ahead still hold what they held
        // at the start, and a row, or a block of one, without a marker can be passed over whole.
        if (x < endColumn && !RunHolds(row + x, endColumn - x, marker)) continue;
        while (x < endColumn) {
            if (x + kBlock <= endColumn && !RunHolds(row + x, kBlock, marker)) {
                x += kBlock;
                continue;
            }
            for (const int blockEnd = std::min(x + kBlock, endColumn); x < blockEnd; ++x) {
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
    }
    return scan;
}

}  // namespace zubo
