#include "platform/gdi/background_bitmap.h"

#include "platform/core/loaded_background.h"

namespace zubo::device {

// The bitmap that a BMP file is read into is let go of once its rows are in their final order, so
// its pixels at that moment are the picture the file holds.
void NoteLetGoBitmap(const Bitmap& bitmap) {
    const PixelTarget& view = bitmap.view;
    // Any bitmap that held the read takes it along, so memory handed on to another never counts.
    if (!TakeBackgroundRead(bitmap.memory.get(), bitmap.memory.get_deleter().bytes)) return;
    if (view.bitsPerPixel != 24 || view.width != kScreenWidth || view.height != kScreenHeight) return;
    const PixelFormat format = CurrentSettings().format;
    LoadedBackground background;
    background.rgb.reserve(kScreenPixels);
    background.pixels.reserve(kScreenPixels);
    for (int y = 0; y < kScreenHeight; ++y) {
        const std::uint8_t* pixel = view.Row(y);
        for (int x = 0; x < kScreenWidth; ++x, pixel += 3) {
            background.rgb.push_back(static_cast<std::uint32_t>(pixel[2]) << 16 | pixel[1] << 8 | pixel[0]);
            background.pixels.push_back(PackPixel16(format, pixel[2], pixel[1], pixel[0]));
        }
    }
    NoteLoadedBackground(std::move(background));
}

}  // namespace zubo::device
