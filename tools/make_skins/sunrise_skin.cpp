/*
 * Paints a teal ground with darker stripes along the bottom, a mustard dial with its shadow, and
 * dots for hours and minutes, then describes three matching hands. SunriseSkin returns the SkinArt
 * with a pointer to the painter, which WriteSkin runs on a 240 x 320 picture.
 */
#include "tools/make_skins/skin_art.h"

namespace zubo::skins {

namespace {

constexpr Colour kTeal{22, 92, 104};
constexpr Colour kDeepTeal{14, 66, 76};
constexpr Colour kMustard{242, 192, 64};
constexpr Colour kNavy{30, 42, 82};
constexpr Colour kCream{252, 244, 222};
constexpr Colour kCoral{236, 84, 70};

void PaintSunrise(Supersampled& picture) {
    picture.Quad({0, 0}, {240, 0}, {240, 320}, {0, 320}, kTeal);
    for (int i = 0; i < 8; ++i) {
        // Stripes 4.5 pixels high repeat every 9: i = 0 covers 315.5 to 320 and i = 7 covers 252.5
        // to 257.
        const float y = 320.0f - i * 9.0f;
        picture.Quad({0, y - 4.5f}, {240, y - 4.5f}, {240, y}, {0, y}, kDeepTeal);
    }
    // The shadow must come before the dial, which hides all of it but a crescent at the lower
    // right.
    picture.Disc({kCentre.x + 3, kCentre.y + 4}, 109, kDeepTeal);
    picture.Disc(kCentre, 108, kMustard);
    for (int i = 0; i < 12; ++i) {
        const Point at = OnDial(kCentre, i * 30.0f, 91);
        if (i % 3 == 0) {
            picture.Disc(at, 7, kNavy);
        } else {
            picture.Disc(at, 4, kCream);
        }
    }
    for (int i = 0; i < 60; ++i) {
        if (i % 5 != 0) picture.Disc(OnDial(kCentre, i * 6.0f, 101), 0.9f, kNavy);
    }
}

}  // namespace

SkinArt SunriseSkin() {
    SkinArt art{"Sunrise", PaintSunrise, kMustard, {}, {}, {}};
    art.second = {7, 96, 20, 0.9f, 0.9f, 0, kCoral};
    art.second.tailDisc = 3;
    art.second.hubDisc = 3.4f;
    art.second.hubColour = kCoral;
    art.minute = {13, 92, 6, 3.6f, 3.6f, 0, kNavy};
    art.minute.tipDisc = 88;
    art.minute.tipDiscRadius = 3.6f;
    art.minute.hubDisc = 5;
    art.minute.hubColour = kNavy;
    art.hour = {17, 60, 8, 5.0f, 5.0f, 0, kNavy};
    art.hour.tipDisc = 55;
    art.hour.tipDiscRadius = 5;
    // In a frame 17 wide the pivot is at 8.5, so this hub spans 1 to 16 and is not clipped.
    art.hour.hubDisc = 7.5f;
    art.hour.hubColour = kNavy;
    art.hour.capDisc = 2.6f;
    art.hour.capColour = kCoral;
    return art;
}

}  // namespace zubo::skins
