#pragma once
#include "platform/gdi/gdi_objects.h"

namespace zubo::device {

// Records a screen-sized 24-bit bitmap that the program lets go of as the loaded background when
// its memory holds what the program last read from a background file (platform/core/loaded_background.h).
void NoteLetGoBitmap(const Bitmap& bitmap);

}  // namespace zubo::device
