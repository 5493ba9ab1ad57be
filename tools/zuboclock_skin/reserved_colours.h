#pragma once
// Colours an imported skin must not hold by accident: markers and the colour key.
#include "tools/zuboclock_skin/rendered_image.h"

namespace zubo::skins {

// The colour moved by one step of blue (to the neighbouring 5-bit level) when it would load as the
// marker green or the colour key on a 5-6-5 display, or is one of the three sprite-sheet marker
// colours; otherwise unchanged.
Rgb KeepClearOfReserved(Rgb colour);

}  // namespace zubo::skins
