#pragma once
#include "platform/gdi/gdi_objects.h"

namespace zubo::device {

// Notes a screen-sized 24-bit bitmap that the program lets go of among the held pictures, when
// pictures are kept (platform/core/held_pictures.h).
void NoteLetGoBitmap(const Bitmap& bitmap);

}  // namespace zubo::device
