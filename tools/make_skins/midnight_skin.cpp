/*
 * Paints a dark dial with minute dots and hour bars, and sets the sizes and colours of the three
 * hands that go with it. MidnightSkin just fills in a SkinArt: nothing is drawn until WriteSkin
 * calls its paintBackground pointer. Later shapes cover earlier ones, so the order of the calls is
 * the stacking order.
 */
#include "tools/make_skins/skin_art.h"

namespace zubo::skins {

namespace {

constexpr Colour kNight{12, 14, 22};
constexpr Colour kDial{24, 28, 42};
constexpr Colour kRim{66, 74, 98};
constexpr Colour kChalk{232, 236, 244};
constexpr Colour kDusk{118, 128, 156};
constexpr Colour kAmber{255, 146, 42};

void PaintMidnight(Supersampled& picture) {
    picture.Quad({0, 0}, {240, 0}, {240, 320}, {0, 320}, kNight);
    picture.Disc(kCentre, 115, kRim);
    // Covers the rim disc except for its outer 2 pixels (115 - 113), which remain as a ring.
    picture.Disc(kCentre, 113, kDial);
    for (int i = 0; i < 60; ++i) {
        if (i % 5 != 0) picture.Disc(OnDial(kCentre, i * 6.0f, 103), 1.1f, kDusk);
    }
    for (int i = 0; i < 12; ++i) {
        if (i == 0) {
            // Twelve o'clock gets two bars. At radius 84, 2.6 degrees is about 3.8 pixels, so half
            // widths of 2 leave a gap.
            picture.Radial(kCentre, -2.6f, 84, 106, 2.0f, kChalk);
            picture.Radial(kCentre, 2.6f, 84, 106, 2.0f, kChalk);
        } else if (i % 3 == 0) {
            picture.Radial(kCentre, i * 30.0f, 82, 106, 3.0f, kChalk);
        } else {
            picture.Radial(kCentre, i * 30.0f, 88, 106, 1.8f, kChalk);
        }
    }
    picture.Disc(OnDial(kCentre, 0, 70), 2.2f, kAmber);
}

}  // namespace

SkinArt MidnightSkin() {
    SkinArt art{"Midnight", PaintMidnight, kDial, {}, {}, {}};
    art.second = {9, 100, 26, 0.8f, 0.6f, 0, kAmber};
    // Sits on the shaft, 22 pixels short of the tip at 100.
    art.second.tipDisc = 78;
    art.second.tipDiscRadius = 3.4f;
    art.second.hubDisc = 4;
    art.second.hubColour = kAmber;
    art.minute = {11, 98, 12, 2.4f, 2.4f, 0, kChalk};
    art.hour = {15, 64, 12, 3.4f, 3.4f, 0, kChalk};
    art.hour.hubDisc = 6.5f;
    art.hour.hubColour = kChalk;
    art.hour.capDisc = 3;
    art.hour.capColour = kAmber;
    return art;
}

}  // namespace zubo::skins
