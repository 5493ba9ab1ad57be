/*
 * Describes one skin as data: the hands are a set of measurements and the dial is a paint
 * function. ClassicSkin draws nothing itself; it returns a SkinArt that carries PaintClassic for
 * the caller to run on a picture. PaintClassic works from the back to the front, paper and discs
 * first, then rings and ticks, and last the numerals, which Numeral builds from plain strokes.
 */
#include <cstring>

#include "tools/make_skins/skin_art.h"

namespace zubo::skins {

namespace {

constexpr Colour kPaper{232, 226, 212};
constexpr Colour kIvory{251, 248, 240};
constexpr Colour kInk{28, 30, 40};
constexpr Colour kBezel{46, 52, 72};
constexpr Colour kBrass{176, 142, 82};
constexpr Colour kRed{196, 32, 36};

// One Roman numeral, upright, centred on centre, h pixels high, with a serif line at top and foot.
void Numeral(Supersampled& picture, const char* text, Point centre, float h) {
    const float stroke = h * 0.075f;
    const float narrow = h * 0.15f;
    const float wide = h * 0.56f;
    const float gap = h * 0.13f;
    // Every letter adds a gap after it, so the last one is taken off again. VIII at h 12.5 comes
    // to 7 + 3 * 1.875 + 3 * 1.625 = 17.5 wide.
    float total = 0;
    for (const char* c = text; *c != '\0'; ++c) total += (*c == 'I' ? narrow : wide) + gap;
    total -= gap;
    float x = centre.x - total / 2;
    const float top = centre.y - h / 2;
    const float foot = centre.y + h / 2;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == 'I') {
            picture.Stroke({x + narrow / 2, top}, {x + narrow / 2, foot}, stroke, kInk);
            x += narrow + gap;
            continue;
        }
        if (*c == 'V') {
            picture.Stroke({x, top}, {x + wide / 2, foot}, stroke, kInk);
            picture.Stroke({x + wide, top}, {x + wide / 2, foot}, stroke * 0.5f, kInk);
        } else {
            picture.Stroke({x, top}, {x + wide, foot}, stroke, kInk);
            picture.Stroke({x + wide, top}, {x, foot}, stroke * 0.5f, kInk);
        }
        x += wide + gap;
    }
    const float serif = h * 0.04f;
    picture.Stroke({centre.x - total / 2 - serif * 3, top}, {centre.x + total / 2 + serif * 3, top},
                   serif, kInk);
    picture.Stroke({centre.x - total / 2 - serif * 3, foot}, {centre.x + total / 2 + serif * 3, foot},
                   serif, kInk);
}

void PaintClassic(Supersampled& picture) {
    picture.Quad({0, 0}, {240, 0}, {240, 320}, {0, 320}, kPaper);
    picture.Ring({120.5f, 160.5f}, 119, 117.5f, kBrass, kPaper);
    // Each smaller disc covers the middle of the one before, so the order matters: a bezel band of
    // 4.5 and a brass band of 1.5 stay visible around the ivory.
    picture.Disc(kCentre, 116, kBezel);
    picture.Disc(kCentre, 111.5f, kBrass);
    picture.Disc(kCentre, 110, kIvory);
    picture.Ring(kCentre, 103.6f, 103, kInk, kIvory);
    picture.Ring(kCentre, 96.6f, 96, kInk, kIvory);
    for (int i = 0; i < 60; ++i) {
        // Multiples of 5 are left to the longer hour marks below.
        if (i % 5 != 0) picture.Radial(kCentre, i * 6.0f, 96.3f, 103.3f, 0.45f, kInk);
    }
    for (int i = 0; i < 12; ++i) {
        picture.Radial(kCentre, i * 30.0f, 94, 105.5f, 1.3f, kInk);
    }
    const char* numerals[] = {"XII", "I", "II", "III", "IIII", "V", "VI", "VII", "VIII", "IX", "X", "XI"};
    for (int i = 0; i < 12; ++i) {
        // Only IIII and VIII have more than three letters; at 14 high VIII would be 19.6 wide.
        const float h = std::strlen(numerals[i]) > 3 ? 12.5f : 14.0f;
        Numeral(picture, numerals[i], OnDial(kCentre, i * 30.0f, 81), h);
    }
}

}  // namespace

SkinArt ClassicSkin() {
    SkinArt art{"Classic", PaintClassic, kIvory, {}, {}, {}};
    // Assigning the braces replaces the whole hand, so the disc fields must be set after it.
    art.second = {9, 98, 24, 0.95f, 0.8f, 0, kRed};
    art.second.tailDisc = 3.2f;
    art.second.hubDisc = 3.5f;
    art.second.hubColour = kRed;
    art.minute = {13, 94, 14, 2.6f, 1.9f, 9, kInk};
    art.hour = {17, 62, 12, 3.4f, 2.8f, 10, kInk};
    art.hour.tipDisc = 44;
    art.hour.tipDiscRadius = 5.2f;
    art.hour.hubDisc = 6.5f;
    art.hour.hubColour = kInk;
    art.hour.capDisc = 2.5f;
    art.hour.capColour = kBrass;
    return art;
}

}  // namespace zubo::skins
