/*
 * Copies the current frame of a sheet onto a surface pixel by pixel, skipping those equal to
 * g_colorKey. Each position is mirrored first, then turned, and only then checked against the
 * destination, so a frame may hang over any edge.
 */
#include "framework/graphics/pixel.h"
#include "framework/graphics/sprite_sheet.h"

namespace zubo {

// Every frame pixel has a target of its own, so the eight flag combinations give the eight
// symmetries of the rectangle.
void SpriteSheet::DrawFrame(int x, int y, Surface* destination, bool mirrorX, bool mirrorY,
                            bool quarterTurn, bool centred) const {
    const FrameRect* rect = CurrentRect();
    if (destination == nullptr || rect == nullptr) {
        return;
    }
    // Frame edges are inclusive: left 4 and right 7 make 4 columns.
    const int frameWidth = rect->right - rect->left + 1;
    const int frameHeight = rect->bottom - rect->top + 1;
    if (centred) {
        x -= frameWidth / 2;
        y -= frameHeight / 2;
    }
    for (int i = 0; i < frameHeight; ++i) {
        const std::uint16_t* row = pixels + (rect->top + i) * width + rect->left;
        for (int j = 0; j < frameWidth; ++j) {
            const std::uint16_t value = row[j];
            if (value == g_colorKey) {
                continue;
            }
            const int m = mirrorX ? frameWidth - 1 - j : j;
            const int o = mirrorY ? frameHeight - 1 - i : i;
            const int targetX = quarterTurn ? x + o : x + m;
            // The turn is counterclockwise: in a frame 3 wide and 2 high, unmirrored, the top-left
            // pixel lands at (x, y + 2) and the top-right one at (x, y).
            const int targetY = quarterTurn ? y + frameWidth - 1 - m : y + o;
            if (targetX >= 0 && targetX < destination->width && targetY >= 0 &&
                targetY < destination->height) {
                destination->pixels[targetY * destination->width + targetX] = value;
            }
        }
    }
}

}  // namespace zubo
