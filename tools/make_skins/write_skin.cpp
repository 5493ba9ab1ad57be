/*
 * Turns a SkinArt into two bitmaps: the background with a green pixel at the clock centre, and a
 * sheet holding the three hands as frames of one animation. Both are painted on a Supersampled,
 * averaged down, cleared of colours that a loader would take for markers or the key, and only then
 * given their own markers. WriteSheet does this once for each hand, with PaintHand drawing the
 * shape.
 */
#include "tools/make_skins/write_skin.h"

#include <algorithm>

#include "framework/graphics/pixel.h"
#include "framework/graphics/sprite_sheet.h"

namespace zubo::skins {

namespace {

// Fills the sheet and the unpainted part of each hand; ResolveOver recognises uncovered samples by
// this exact colour.
constexpr Colour kKey{159, 0, 159};
constexpr Colour kGreen{0, 255, 0};

void PaintHand(Supersampled& picture, const HandStyle& hand);
void KeepClearOfReservedPixels(Bitmap24& bitmap, bool keyAllowed);
void Put(Bitmap24& bitmap, int x, int y, Colour colour);
void Put(Bitmap24& bitmap, int x, int y, const MarkerColour& colour);
bool WriteSheet(const SkinArt& art, const std::string& path);

}  // namespace

bool WriteSkin(const SkinArt& art, const std::string& folder) {
    // The fill shows wherever the painter leaves the picture untouched.
    Supersampled picture(240, 320, art.dial);
    art.paintBackground(picture);
    Bitmap24 background(240, 320);
    picture.Resolve(background);
    // The background has no transparent parts, so even the exact key is nudged. This has to
    // precede the centre marker, which it would otherwise alter.
    KeepClearOfReservedPixels(background, false);
    Put(background, 120, 160, kGreen);
    // If the background cannot be saved, the sheet is not attempted; if the sheet fails, Main.bmp
    // is already on disk.
    return background.SaveBmp((folder + "\\Main.bmp").c_str()) &&
           WriteSheet(art, folder + "\\Sprites.bmp");
}

namespace {

// The three hands side by side on row 1, each with its opening marker diagonally above and left,
// an end marker right of that and one below it in the same column.
bool WriteSheet(const SkinArt& art, const std::string& path) {
    const HandStyle* hands[] = {&art.second, &art.minute, &art.hour};
    int sheetWidth = 0;
    int sheetHeight = 0;
    for (const HandStyle* hand : hands) {
        // Each hand takes a spare column on both sides for its markers. Widths 9, 11 and 15 need
        // 11 + 13 + 17 = 41 columns.
        sheetWidth += hand->width + 2;
        // The pivot's own row adds 1 to length and tail, and the marker rows above and below add
        // 2: 100 + 26 + 3 = 129.
        sheetHeight = std::max(sheetHeight, hand->length + hand->tail + 1 + 2);
    }
    Bitmap24 sheet(sheetWidth, sheetHeight);
    for (int y = 0; y < sheetHeight; ++y) {
        // Gives the gaps and the space below shorter hands a known colour that is no marker.
        for (int x = 0; x < sheetWidth; ++x) Put(sheet, x, y, kKey);
    }
    int left = 1;
    for (int f = 0; f < 3; ++f) {
        const HandStyle& hand = *hands[f];
        const int height = hand.length + hand.tail + 1;
        Supersampled picture(hand.width, height, kKey);
        PaintHand(picture, hand);
        Bitmap24 frame(hand.width, height);
        // Edges are blended with the dial colour, so they look smooth where the hand passes over
        // the dial.
        picture.ResolveOver(frame, kKey, art.dial);
        KeepClearOfReservedPixels(frame, true);
        // The pivot marker goes in after the nudging, at the pixel that PaintHand turned the shape
        // about.
        Put(frame, hand.width / 2, hand.length, kGreen);
        int red = 0;
        int green = 0;
        int blue = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < hand.width; ++x) {
                frame.GetPixelRGB(x, y, &red, &green, &blue);
                sheet.SetPixelRGB(left + x, 1 + y, red, green, blue);
            }
        }
        // The first hand opens the animation and the other two add frames to it, so the order of
        // hands decides the frame numbers.
        Put(sheet, left - 1, 0, f == 0 ? kAnimationMarker : kFrameMarker);
        Put(sheet, left + hand.width, 0, kEndMarker);
        Put(sheet, left + hand.width, height + 1, kEndMarker);
        // Moves past this frame, its end column and the next opening column: widths 9 and 11 put
        // the frames at 1, 12 and 25.
        left += hand.width + 2;
    }
    return sheet.SaveBmp(path.c_str());
}

void PaintHand(Supersampled& picture, const HandStyle& hand) {
    // The middle of the pivot pixel: width 9 and length 100 give (4.5, 100.5).
    const Point pivot{hand.width / 2 + 0.5f, hand.length + 0.5f};
    // A pointed tip is taken out of the length, not added to it. With pointLength 0 the shaft runs
    // the full length.
    const float tipStart = pivot.y - hand.length + hand.pointLength;
    picture.Quad({pivot.x - hand.rootHalfWidth, pivot.y + hand.tail},
                 {pivot.x - hand.tipHalfWidth, tipStart}, {pivot.x + hand.tipHalfWidth, tipStart},
                 {pivot.x + hand.rootHalfWidth, pivot.y + hand.tail}, hand.colour);
    if (hand.pointLength > 0) {
        picture.Triangle({pivot.x - hand.tipHalfWidth, tipStart}, {pivot.x, pivot.y - hand.length},
                         {pivot.x + hand.tipHalfWidth, tipStart}, hand.colour);
    }
    if (hand.tipDiscRadius > 0) {
        picture.Disc({pivot.x, pivot.y - hand.tipDisc}, hand.tipDiscRadius, hand.colour);
    }
    if (hand.tailDisc > 0) {
        // The centre is moved in by the radius, so the disc ends level with the tail and stays
        // within the frame.
        picture.Disc({pivot.x, pivot.y + hand.tail - hand.tailDisc}, hand.tailDisc, hand.colour);
    }
    if (hand.hubDisc > 0) {
        picture.Disc(pivot, hand.hubDisc, hand.hubColour);
    }
    if (hand.capDisc > 0) {
        picture.Disc(pivot, hand.capDisc, hand.capColour);
    }
}

// Nudges every pixel that would load as a marker or, where it would show, as the colour key.
void KeepClearOfReservedPixels(Bitmap24& bitmap, bool keyAllowed) {
    const std::uint16_t green = MakePixel(0, 255, 0);
    const std::uint16_t key = MakePixel(kKey.red, kKey.green, kKey.blue);
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            int red = 0;
            int greenValue = 0;
            int blue = 0;
            bitmap.GetPixelRGB(x, y, &red, &greenValue, &blue);
            // Compared after conversion, because several 24-bit colours can share one display
            // pixel. A blended edge may thus match a reserved colour without being equal to it.
            const std::uint16_t pixel = MakePixel(red, greenValue, blue);
            const bool exactKey = red == kKey.red && greenValue == kKey.green && blue == kKey.blue;
            if (pixel == green) {
                // Where 6 bits of green are kept, 250 becomes 62 while pure green is 63, so the
                // pixel no longer matches.
                bitmap.SetPixelRGB(x, y, red, 250, blue);
            } else if (pixel == key && !(keyAllowed && exactKey)) {
                // In a hand the exact key stays, since it marks transparency; a near match would
                // open a hole in the hand and is shifted.
                bitmap.SetPixelRGB(x, y, red, greenValue + 8, blue);
            }
        }
    }
}

void Put(Bitmap24& bitmap, int x, int y, Colour colour) {
    bitmap.SetPixelRGB(x, y, colour.red, colour.green, colour.blue);
}

void Put(Bitmap24& bitmap, int x, int y, const MarkerColour& colour) {
    bitmap.SetPixelRGB(x, y, colour.red, colour.green, colour.blue);
}

}  // namespace

}  // namespace zubo::skins
