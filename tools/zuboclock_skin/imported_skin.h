#pragma once
// A clock theme drawn as a skin: the 240 x 320 background and the three hand frames, in memory.
#include <array>
#include <string>
#include <vector>

#include "tools/zuboclock_skin/clock_theme.h"
#include "tools/zuboclock_skin/rendered_image.h"

namespace zubo::skins {

inline constexpr Rgb kColourKey{159, 0, 159};
inline constexpr Rgb kMarkerGreen{0, 255, 0};
// The canvas's centre lands on this pixel of the background, and each pivot with it.
inline constexpr int kCentreX = 120;
inline constexpr int kCentreY = 160;

// A picture of 24-bit colours, row after row.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;

    Rgb& At(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
    const Rgb& At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

struct HandFrame {
    Picture picture;  // the colour key where the hand does not cover, the marker green on the pivot
    int pivotX = 0;
    int pivotY = 0;
};

struct ImportedSkin {
    Picture background;              // without its centre marker, which the skin's file gets
    std::array<HandFrame, 3> hands;  // second, minute, hour
};

// The scale from canvas units to skin pixels: the canvas's larger side becomes 240 pixels.
double CanvasScale(const ClockTheme& theme);

// Draws the background: the layers under the hands and then those over them, on the canvas scaled
// to 240 x 240 in the middle of the screen, over the colour behind, kept clear of reserved colours;
// false with a reason in problem when a layer cannot be drawn.
bool ComposeBackground(const ClockTheme& theme, Rgb behind, Picture& background, std::string* problem);

// Draws a hand pointing at 12 o'clock, cropped to the pixels it covers at least half, blended over
// the background's colour under its middle; false with a reason when it cannot be drawn or covers
// no pixel.
bool RenderHand(const ClockTheme& theme, const SvgLayer& hand, const Picture& background, HandFrame& frame,
                std::string* problem);

}  // namespace zubo::skins
