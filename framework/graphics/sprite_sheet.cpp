/*
 * Builds a table of animations and their frame rectangles, keeps one frame selected and reads or
 * writes pixels relative to it. The surface must load first, because the scan compares its bitmap
 * with the surface's width and height before handing rectangles to AddFrame. Queries reach the
 * selected rectangle through CurrentRect, where null means no frame: sizes and origin are then 0
 * and pixel access returns false.
 */
#include "framework/graphics/sprite_sheet.h"

#include <algorithm>
#include <new>

#include "framework/graphics/pixel.h"

namespace zubo {

SpriteSheet::SpriteSheet(const char* path) : Surface(path) {
    ScanFrames(path);
    currentAnimation = 0;
    currentFrame = 0;
}

SpriteSheet::~SpriteSheet() { ClearFrames(); }

// The frame arrays must go before the table that holds their pointers.
void SpriteSheet::ClearFrames() {
    for (int i = 0; i < animations.count; ++i) {
        delete[] animations.elements[i].frames;
    }
    delete[] animations.elements;
    animations.elements = nullptr;
    animations.count = 0;
}

bool SpriteSheet::IsValidFrame(int animation, int frame) const {
    return animation >= 0 && animation < animations.count && frame >= 0 &&
           frame < animations.At(animation).frameCount;
}

bool SpriteSheet::SetFrame(int animation, int frame) {
    if (!IsValidFrame(animation, frame)) {
        return false;
    }
    currentAnimation = animation;
    currentFrame = frame;
    return true;
}

std::int32_t SpriteSheet::FrameCount() const {
    return animations.count == 0 ? 0 : animations.At(currentAnimation).frameCount;
}

std::int32_t SpriteSheet::FrameWidth() const {
    const FrameRect* rect = CurrentRect();
    // Both edges belong to the frame: markers in columns 0 and 9 give left 1, right 8 and width 8.
    return rect == nullptr ? 0 : rect->right - rect->left + 1;
}

std::int32_t SpriteSheet::FrameHeight() const {
    const FrameRect* rect = CurrentRect();
    return rect == nullptr ? 0 : rect->bottom - rect->top + 1;
}

void SpriteSheet::FrameOrigin(std::int32_t* x, std::int32_t* y) const {
    const FrameRect* rect = CurrentRect();
    *x = rect == nullptr ? 0 : rect->left;
    *y = rect == nullptr ? 0 : rect->top;
}

// Writes a fallback colour before the checks, so the output is set even when the result is false.
bool SpriteSheet::GetFramePixel(int x, int y, std::uint16_t* pixel) const {
    *pixel = MakePixel(159, 0, 159);
    const FrameRect* rect = CurrentRect();
    if (rect == nullptr || x < 0 || x >= FrameWidth() || y < 0 || y >= FrameHeight()) {
        return false;
    }
    *pixel = pixels[(rect->top + y) * width + rect->left + x];
    return true;
}

bool SpriteSheet::SetFramePixel(int x, int y, std::uint16_t pixel) {
    const FrameRect* rect = CurrentRect();
    if (rect == nullptr || x < 0 || x >= FrameWidth() || y < 0 || y >= FrameHeight()) {
        return false;
    }
    pixels[(rect->top + y) * width + rect->left + x] = pixel;
    return true;
}

const FrameRect* SpriteSheet::CurrentRect() const {
    if (animations.count == 0) {
        return nullptr;
    }
    const Animation animation = animations.At(currentAnimation);
    // Points into the heap array, not the local copy, so it dangles once AddFrame or ClearFrames
    // deletes that array.
    return currentFrame < animation.frameCount ? &animation.frames[currentFrame] : nullptr;
}

// Opens the animation when the index is one past the table, then grows its frame array by one.
void SpriteSheet::AddFrame(int animation, const FrameRect& rect) {
    if (animation == animations.count && !animations.Append(Animation{0, nullptr})) {
        return;
    }
    // After a failed append the scan's index can run ahead of the table; such frames are dropped.
    if (animation < 0 || animation >= animations.count) {
        return;
    }
    Animation& target = animations.elements[animation];
    // The old array stays until the copy is done, so a failed allocation loses only the new frame.
    FrameRect* frames = new (std::nothrow) FrameRect[target.frameCount + 1];
    if (frames == nullptr) {
        return;
    }
    std::copy(target.frames, target.frames + target.frameCount, frames);
    delete[] target.frames;
    frames[target.frameCount] = rect;
    target.frames = frames;
    ++target.frameCount;
}

}  // namespace zubo
