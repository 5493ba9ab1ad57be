#include "clock/clock_app.h"
#include "clock/path_buffer.h"
#include "clock/skin_rules.h"
#include "framework/graphics/pixel.h"
#include "framework/graphics/sprite_sheet.h"

namespace zubo {

namespace {

constexpr std::size_t kSkinPathSize = 256;
// A pivot no scan can give: the hand has had no pivot yet in this run.
constexpr std::int32_t kNoPivot = -1;

void FindPivot(SpriteSheet& sheet, int frame, std::int32_t* pivotX, std::int32_t* pivotY);

}  // namespace

// Loads both images of the skin and takes its centre and pivots from the green markers; a skin
// the clock cannot draw is kept unscanned and DrawSkinnedFace shows the built-in face instead.
void ClockApp::LoadSkin(const char* skinFolder) {
    const bool firstSkin = background == nullptr;
    FreeSkin();
    if (firstSkin) {
        centreX = kFirstCentreX;
        centreY = kFirstCentreY;
        secondPivotX = minutePivotX = hourPivotX = kNoPivot;
        secondPivotY = minutePivotY = hourPivotY = kNoPivot;
    }
    char backgroundPath[kSkinPathSize];
    char sheetPath[kSkinPathSize];
    if (!JoinPath(backgroundPath, kSkinPathSize, skinFolder, "\\Main.bmp") ||
        !JoinPath(sheetPath, kSkinPathSize, skinFolder, "\\Sprites.bmp")) {
        // A path that does not fit names no skin: an empty background refuses it.
        background = new Surface(0, 0);
        return;
    }
    background = new Surface(backgroundPath);
    spriteSheet = new SpriteSheet(sheetPath);
    if (!IsUsableSkin(background, spriteSheet)) {
        return;
    }
    const std::uint16_t green = MakePixel(0, 255, 0);
    FindPivot(*spriteSheet, 0, &secondPivotX, &secondPivotY);
    FindPivot(*spriteSheet, 1, &minutePivotX, &minutePivotY);
    FindPivot(*spriteSheet, 2, &hourPivotX, &hourPivotY);
    const MarkerScan centre = ReplaceMarkers(*background, 0, 0, kSkinWidth, kSkinHeight, green);
    if (centre.count > 0) {
        centreX = centre.lastX;
        centreY = centre.lastY;
    }
}

namespace {

// The last marker of the frame gives its pivot; a frame without one keeps the pivot it had, or,
// when it has none yet, turns about the middle of its bottom row.
void FindPivot(SpriteSheet& sheet, int frame, std::int32_t* pivotX, std::int32_t* pivotY) {
    sheet.SetFrame(0, frame);
    std::int32_t originX = 0;
    std::int32_t originY = 0;
    sheet.FrameOrigin(&originX, &originY);
    const MarkerScan scan = ReplaceMarkers(sheet, originX, originY, sheet.FrameWidth(),
                                           sheet.FrameHeight(), MakePixel(0, 255, 0));
    if (scan.count > 0) {
        *pivotX = scan.lastX;
        *pivotY = scan.lastY;
    } else if (*pivotX == kNoPivot) {
        *pivotX = sheet.FrameWidth() / 2;
        *pivotY = sheet.FrameHeight() - 1;
    }
}

}  // namespace

}  // namespace zubo
