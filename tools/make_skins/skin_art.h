#pragma once
// The design of one skin: how its background is painted and what its three hands look like.
#include "tools/make_skins/supersampled.h"

namespace zubo::skins {

// One hand, pointing at 12 o'clock in a frame of its own; its pivot is pixel (width / 2, length).
struct HandStyle {
    int width;               // odd, so that the hand is symmetric about the pivot's column
    int length;              // from the pivot to the tip
    int tail;                // behind the pivot
    float rootHalfWidth;     // at the tail end
    float tipHalfWidth;      // where the tip begins
    float pointLength;       // a pointed tip of this length; 0 for a square end
    Colour colour;
    float tipDisc = 0;       // a disc this far from the pivot ...
    float tipDiscRadius = 0; // ... of this radius
    float tailDisc = 0;      // a counterweight at the tail end
    float hubDisc = 0;       // a disc on the pivot
    Colour hubColour{0, 0, 0};
    float capDisc = 0;       // a smaller disc on the hub
    Colour capColour{0, 0, 0};
};

struct SkinArt {
    const char* name;
    void (*paintBackground)(Supersampled& picture);
    Colour dial;             // the colour the hands mostly pass over
    HandStyle second;
    HandStyle minute;
    HandStyle hour;
};

// The clock centre: the middle of pixel (120, 160).
constexpr Point kCentre{120.5f, 160.5f};

SkinArt ClassicSkin();
SkinArt MidnightSkin();
SkinArt SunriseSkin();

}  // namespace zubo::skins
