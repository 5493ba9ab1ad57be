#pragma once
// The screen-sized pictures that the program held in 24-bit bitmaps and let go of most recently
// (the way a skin's background reaches the screen). A host that shapes its window after the picture
// shown (the widget) finds among them the background the screen shows; nothing is kept unless asked.
#include <cstdint>
#include <deque>
#include <vector>

namespace zubo::device {

struct HeldPicture {
    std::vector<std::uint32_t> rgb;     // 240 x 320 pixels, 0xRRGGBB, top row first
    std::vector<std::uint16_t> pixels;  // the same as screen pixels of this run, each channel truncated
    std::uint64_t serial = 0;           // different for every picture noted
};

// The most pictures kept: a background, and a sprite sheet that happens to be screen-sized.
constexpr std::size_t kHeldPicturesKept = 4;

// Starts or stops keeping pictures; stopping forgets them.
void KeepHeldPictures(bool keep);
bool KeepsHeldPictures();
// Keeps the picture, unless it is the one noted last; the oldest goes when there are too many.
void NoteHeldPicture(HeldPicture picture);
// Newest first.
const std::deque<HeldPicture>& HeldPictures();

}  // namespace zubo::device
