#include <algorithm>
#include <cstdint>

#include "framework/gdi/bitmap24.h"
#include "framework/graphics/sprite_sheet.h"

namespace zubo {

namespace {

enum class Marker { None, Frame, Animation, End };

// The 24-bit image the markers are read from, limited to the sheet's own size.
struct MarkerImage {
    const std::uint8_t* bits;
    int stride;
    int width;
    int height;

    Marker At(int x, int y) const;
    int EndOfTopRun(int x, int y) const;
    int EndOfRightRun(int xe, int y) const;
};

}  // namespace

// Finds every frame by its opening marker and the two end markers, in reading order.
void SpriteSheet::ScanFrames(const char* path) {
    Bitmap24 bitmap(path);
    if (bitmap.Bits() == nullptr || bitmap.Width() != width || bitmap.Height() != height) {
        return;
    }
    const MarkerImage image{bitmap.Bits(), bitmap.Stride(), width,
                            height};
    int animation = -1;
    int y = 0;
    while (y < height) {
        int tallest = 0;
        int x = 0;
        while (x < width) {
            const Marker opening = image.At(x, y);
            if (opening != Marker::Frame && opening != Marker::Animation) {
                ++x;
                continue;
            }
            const int xe = image.EndOfTopRun(x, y);
            const int ye = image.EndOfRightRun(xe, y);
            // A frame met before any animation marker opens animation 0 all the same.
            if (opening == Marker::Animation || animation < 0) {
                ++animation;
            }
            AddFrame(animation, FrameRect{x + 1, y + 1, xe - 1, ye - 1});
            tallest = std::max(tallest, ye - y);
            x = xe + 1;
        }
        y = y + tallest + 1;
    }
}

namespace {

Marker MarkerImage::At(int x, int y) const {
    if (x < 0 || x >= width || y < 0 || y >= height) {
        return Marker::None;
    }
    const std::uint8_t* bgr = bits + static_cast<std::ptrdiff_t>(y) * stride + 3 * x;
    const auto is = [bgr](const MarkerColour& colour) {
        return bgr[2] == colour.red && bgr[1] == colour.green && bgr[0] == colour.blue;
    };
    if (is(kFrameMarker)) {
        return Marker::Frame;
    }
    if (is(kAnimationMarker)) {
        return Marker::Animation;
    }
    return is(kEndMarker) ? Marker::End : Marker::None;
}

// The column of the first end marker right of (x, y) on its row, or the width when there is none.
int MarkerImage::EndOfTopRun(int x, int y) const {
    int column = x + 1;
    while (column < width && At(column, y) != Marker::End) {
        ++column;
    }
    return column;
}

// The row of the first end marker below (xe, y) in column xe, or the height when there is none.
int MarkerImage::EndOfRightRun(int xe, int y) const {
    int row = y + 1;
    while (row < height && At(xe, row) != Marker::End) {
        ++row;
    }
    return row;
}

}  // namespace

}  // namespace zubo
