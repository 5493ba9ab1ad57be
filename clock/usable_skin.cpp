/*
 * Decides whether a skin can be drawn, testing each pointer for null before reading through it.
 */
#include "clock/skin_rules.h"

namespace zubo {

bool IsUsableSkin(const Surface* background, const SpriteSheet* sheet) {
    return background != nullptr && background->width == kSkinWidth &&
           background->height == kSkinHeight && sheet != nullptr &&
           sheet->IsValidFrame(0, kHandFrames - 1);
}

}  // namespace zubo
