// Hostile sprite sheets: the marker scan of SpriteSheet(path), the frame queries on every frame it
// found, and drawing those frames mirrored, turned and scaled onto the screen-sized surface.
#include <cstddef>
#include <cstdint>

#include "framework/graphics/sprite_sheet.h"
#include "framework/graphics/surface.h"
#include "fuzz/fuzz_device.h"

namespace {

using zubo::fuzz::Require;

// Frames are visited and drawn up to these counts and sizes, so that one input stays quick.
constexpr int kMostFrames = 64;
constexpr long long kMostDrawnPixels = 1 << 16;

// Checks whichever frame is selected, so SetFrame must have succeeded first. The origin starts at
// -1 so that a FrameOrigin that stores nothing fails the check below.
void CheckFrame(zubo::SpriteSheet& sheet) {
    std::int32_t left = -1;
    std::int32_t top = -1;
    sheet.FrameOrigin(&left, &top);
    const std::int32_t width = sheet.FrameWidth();
    const std::int32_t height = sheet.FrameHeight();
    Require(width >= 0 && height >= 0, "a frame is never of negative size");
    Require(left >= 1 && top >= 1 && left + width <= sheet.width && top + height <= sheet.height,
            "a frame lies inside the sheet, below and right of its opening marker");
    std::uint16_t pixel = 0;
    // Columns count from 0, so the width itself is the first column outside, even for a frame of
    // width 0.
    Require(!sheet.GetFramePixel(width, 0, &pixel) && pixel == zubo::g_colorKey,
            "a pixel right of the frame is refused with the colour key");
    Require(!sheet.GetFramePixel(0, -1, &pixel), "a pixel above the frame is refused");
    // An empty frame has no last pixel. The write puts back the value just read, which leaves the
    // sheet's picture as it was for later frames.
    if (width > 0 && height > 0) {
        Require(sheet.GetFramePixel(width - 1, height - 1, &pixel), "the last frame pixel is read");
        Require(sheet.SetFramePixel(width - 1, height - 1, pixel), "the last frame pixel is written");
    }
}

void DrawFrame(const zubo::SpriteSheet& sheet, zubo::Surface& screen, int frame) {
    // Widened before multiplying, so that two large 32-bit sides cannot overflow the product.
    if (static_cast<long long>(sheet.FrameWidth()) * sheet.FrameHeight() > kMostDrawnPixels) return;
    // The running frame number varies position and the four flags together: frame 7 goes to x 19,
    // y 51 with the first three flags set and the last clear.
    sheet.DrawFrame(frame * 37 % 240, frame * 53 % 320, &screen, frame & 1, frame & 2, frame & 4, frame & 8);
    // The scale cycles through 0.5, 1.25, 2 and 2.75, while the angle starts at -90 and grows past
    // full turns.
    sheet.DrawRotated(120, 160, &screen, frame * 47.5f - 90.0f, 0.5f + (frame % 4) * 0.75f);
    // The pivot row cycles through the last row of the frame, the row just below it and one
    // further, so pivots outside the frame are covered too.
    sheet.DrawRotatedAbout(120, 160, sheet.FrameWidth() / 2, sheet.FrameHeight() + frame % 3 - 1, &screen,
                           -frame * 31.0f, 1.0f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const zubo::fuzz::FuzzDevice device;
    static zubo::Surface screen(240, 320);
    // Costly pictures are turned away before the file is written or scanned.
    if (zubo::fuzz::IsCostlyBmp(data, size)) return 0;
    device.Write("Sprites.bmp", data, size);
    zubo::SpriteSheet sheet("Sprites.bmp");
    Require(sheet.currentAnimation == 0 && sheet.currentFrame == 0, "a new sheet selects frame 0 of animation 0");
    Require(sheet.SetFrame(0, 0) == (sheet.animations.count > 0), "frame 0 of animation 0 exists with any animation");
    int visited = 0;
    // The visited count runs across animations, so reaching 64 frames ends both loops, and it also
    // serves as the frame number that varies the drawing.
    for (int a = 0; a < sheet.animations.count && visited < kMostFrames; ++a) {
        Require(sheet.animations.elements[a].frameCount >= 1, "every animation holds a frame");
        for (int f = 0; f < sheet.animations.elements[a].frameCount && visited < kMostFrames; ++f, ++visited) {
            Require(sheet.SetFrame(a, f), "every frame found can be selected");
            CheckFrame(sheet);
            DrawFrame(sheet, screen, visited);
        }
        // Also runs when the cap cut the inner loop short, since it asks by the animation's own
        // count and not by the last frame visited.
        Require(!sheet.SetFrame(a, sheet.animations.elements[a].frameCount), "a frame past the last is refused");
    }
    Require(!sheet.SetFrame(sheet.animations.count, 0), "an animation past the last is refused");
    return 0;
}
