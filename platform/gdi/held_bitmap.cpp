/*
 * Turns a 24-bit bitmap of exactly the screen's size into two parallel pixel lists, 0xRRGGBB
 * values and packed 16-bit values, and passes both on as one held picture.
 */
#include "platform/gdi/held_bitmap.h"

#include "platform/core/held_pictures.h"

namespace zubo::device {

void NoteLetGoBitmap(const Bitmap& bitmap) {
    const PixelTarget& view = bitmap.view;
    if (!KeepsHeldPictures() || view.bitsPerPixel != 24 || view.width != kScreenWidth || view.height != kScreenHeight) {
        return;
    }
    const PixelFormat format = CurrentSettings().format;
    HeldPicture picture;
    picture.rgb.reserve(kScreenPixels);
    picture.pixels.reserve(kScreenPixels);
    for (int y = 0; y < kScreenHeight; ++y) {
        const std::uint8_t* pixel = view.Row(y);
        for (int x = 0; x < kScreenWidth; ++x, pixel += 3) {
            // The bytes lie blue, green, red, so pixel[2] is red. Both lists grow together, so one
            // index names the same pixel in each.
            picture.rgb.push_back(static_cast<std::uint32_t>(pixel[2]) << 16 | pixel[1] << 8 | pixel[0]);
            picture.pixels.push_back(PackPixel16(format, pixel[2], pixel[1], pixel[0]));
        }
    }
    NoteHeldPicture(std::move(picture));
}

}  // namespace zubo::device
