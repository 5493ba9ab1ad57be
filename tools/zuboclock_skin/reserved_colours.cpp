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
    colour.blue += colour.blue <= 247 ? 8 : -8;
    return colour;
}

}  // namespace zubo::skins
