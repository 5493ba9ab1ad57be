#include <cstring>

#include "clock/built_in_face.h"
#include "clock/clock_app.h"
#include "clock/skin_rules.h"
#include "framework/graphics/sprite_sheet.h"

namespace zubo {

// Copies the background and turns each hand clockwise about its pivot on the centre, the hour
// hand last and on top; a skin the clock cannot draw shows the built-in face.
void ClockApp::DrawSkinnedFace(Surface* target, float hourAngle, float minuteAngle,
                               float secondAngle) {
    if (target == nullptr || target->width != kSkinWidth || target->height != kSkinHeight) {
        return;
    }
    if (!IsUsableSkin(background, spriteSheet)) {
        DrawBuiltInFace(*target, hourAngle, minuteAngle, secondAngle);
        return;
    }
    std::memcpy(target->pixels, background->pixels,
                sizeof(std::uint16_t) * kSkinWidth * kSkinHeight);
    spriteSheet->SetFrame(0, 0);
    spriteSheet->DrawRotatedAbout(centreX, centreY, secondPivotX, secondPivotY, target,
                                  -secondAngle, 1.0f);
    spriteSheet->SetFrame(0, 1);
    spriteSheet->DrawRotatedAbout(centreX, centreY, minutePivotX, minutePivotY, target,
                                  -minuteAngle, 1.0f);
    spriteSheet->SetFrame(0, 2);
    spriteSheet->DrawRotatedAbout(centreX, centreY, hourPivotX, hourPivotY, target, -hourAngle,
                                  1.0f);
}

}  // namespace zubo
