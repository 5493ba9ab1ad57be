// Without FreeType and fontconfig the device has no font: text takes no room and sets no pixel.
#include "platform/gdi/system_font.h"

namespace zubo::device {

SystemFont* SystemFont::Get() { return nullptr; }

}  // namespace zubo::device
