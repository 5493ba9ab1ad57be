#pragma once
// A surface loaded from a BMP file whose frames and animations are marked by reserved colours.
#include <cstdint>

#include "framework/graphics/surface.h"
#include "framework/support/grow_array.h"

namespace zubo {

// The reserved colours that mark frames in a sheet's BMP file, as 8-bit red, green and blue.
struct MarkerColour {
    int red;
    int green;
    int blue;
};
// Opens a frame that joins the current animation.
constexpr MarkerColour kFrameMarker{79, 171, 79};
// Opens a frame that starts a new animation.
constexpr MarkerColour kAnimationMarker{239, 79, 100};
// Closes the run along a frame's top edge and the run along its right edge.
constexpr MarkerColour kEndMarker{79, 239, 239};

// A frame's pixels in sheet coordinates; right and bottom belong to the frame.
struct FrameRect {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};

// The frames of one animation, in scan order; the array belongs to the sheet.
struct Animation {
    std::int32_t frameCount;
    FrameRect* frames;
};

class SpriteSheet : public Surface {
public:
    // Loads the image and finds its frames; a file that cannot be loaded gives a 5 x 5 sheet
    // with no animations.
    explicit SpriteSheet(const char* path);
    ~SpriteSheet() override;

    // Frees every animation's frames and the table, leaving no animations.
    void ClearFrames();
    // True when the animation and the frame within it exist.
    bool IsValidFrame(int animation, int frame) const;
    // Selects a frame; false, keeping the selection, when it does not exist.
    bool SetFrame(int animation, int frame);
    // The current animation's frame count; 0 on a sheet without animations.
    std::int32_t FrameCount() const;
    // The current frame's width; 0 on a sheet without animations.
    std::int32_t FrameWidth() const;
    // The current frame's height; 0 on a sheet without animations.
    std::int32_t FrameHeight() const;
    // The current frame's top-left pixel in sheet coordinates; (0, 0) on a sheet without animations.
    void FrameOrigin(std::int32_t* x, std::int32_t* y) const;
    // Reads a pixel of the current frame; false, leaving the colour key in pixel, outside it.
    bool GetFramePixel(int x, int y, std::uint16_t* pixel) const;
    // Writes a pixel of the current frame; false, writing nothing, outside it.
    bool SetFramePixel(int x, int y, std::uint16_t pixel);

    // Copies the current frame mirrored and turned by quarter turns; the colour key is transparent.
    void DrawFrame(int x, int y, Surface* destination, bool mirrorX, bool mirrorY, bool quarterTurn,
                   bool centred) const;
    // Draws the current frame turned counter-clockwise by degrees and scaled, its centre at (x, y);
    // draws nothing for a scale that is 0, negative enough, or not finite.
    void DrawRotated(int x, int y, Surface* destination, float degrees, float scale) const;
    // Draws the current frame as DrawRotated does, with its pivot pixel on (x, y).
    void DrawRotatedAbout(int x, int y, int pivotX, int pivotY, Surface* destination, float degrees,
                          float scale) const;

    GrowArray<Animation> animations;
    std::int32_t currentAnimation = 0;
    std::int32_t currentFrame = 0;

private:
    // The current frame's rectangle; null on a sheet without animations.
    const FrameRect* CurrentRect() const;
    void ScanFrames(const char* path);
    void AddFrame(int animation, const FrameRect& rect);
};

}  // namespace zubo
