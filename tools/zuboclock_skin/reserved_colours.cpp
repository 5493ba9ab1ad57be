#include "tools/zuboclock_skin/reserved_colours.h"

#include "framework/graphics/pixel.h"
#include "framework/graphics/sprite_sheet.h"

namespace zubo::skins {

namespace {

bool IsMarkerColour(Rgb colour) {
    for (const MarkerColour& marker : {kFrameMarker, kAnimationMarker, kEndMarker}) {
        if (colour == Rgb{marker.red, marker.green, marker.blue}) return true;
    }
    return false;
}

}  // namespace

Rgb KeepClearOfReserved(Rgb colour) {
    const std::uint16_t pixel = MakePixel(colour.red, colour.green, colour.blue);
    if (pixel != MakePixel(0, 255, 0) && pixel != MakePixel(159, 0, 159) && !IsMarkerColour(colour)) {
        return colour;
    }
    // The first blue of the next 5-bit level (the last of the one below, from the top level), so
    // the colour loads one level of blue away.
    const int level = colour.blue * 31 / 255;
    colour.blue = level < 31 ? ((level + 1) * 255 + 30) / 31 : 254;
    return colour;
}

}  // namespace zubo::skins
