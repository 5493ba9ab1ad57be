#include "clock/clock_app.h"
#include "clock/skin_ring.h"
#include "platform/api/sound.h"

namespace zubo {

void ClockApp::StepSkin(int delta) {
    if (!skinsEnabled) return;
    skinIndex = StepSkinIndex(skinIndex, delta, skinList.count);
    MessageBeep(0xFFFFFFFF);
    // The built-in face shows from the next redraw on; the skin loaded before stays loaded.
    if (skinIndex == 0) return;
    LoadSkin(skinList.At(skinIndex - 1));
}

}  // namespace zubo
