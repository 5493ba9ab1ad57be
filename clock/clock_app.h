#pragma once
// The clock program: an analogue clock on the whole screen, with the built-in face or a skin.
#include <cstdint>

#include "framework/graphics/surface.h"
#include "framework/input/input_map.h"
#include "framework/shell/application.h"
#include "framework/support/grow_array.h"

namespace zubo {

class Display;
class SpriteSheet;

class ClockApp : public Application {
public:
    // Opens the window, finds the application folder, opens the display, binds the keys, waits until
    // the exit keys are let go, and loads the stored skin when the skin-choice file exists.
    ClockApp(HINSTANCE instance, int showCommand);
    // Writes the skin choice back (when skins are on), then frees everything in a fixed order.
    ~ClockApp() override;

    // Polls the keys, steps the skin, and redraws when the local time has changed; false on an exit key.
    bool OnFrame() override;
    // Suspends the display library when the focus goes and resumes it when it comes back.
    void OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Moves the skin index by delta (+1, -1, or 0 to re-check it) with a beep and loads its skin;
    // nothing at all while skins are off.
    void StepSkin(int delta);
    // Fills the skin list with the sorted paths of the plain folders in the skins folder.
    void ListSkins();
    // Replaces the loaded skin by the one in skinFolder.
    void LoadSkin(const char* skinFolder);
    // Paints the loaded skin with its hands at the given angles into target.
    void DrawSkinnedFace(Surface* target, float hourAngle, float minuteAngle, float secondAngle);

    char* applicationFolder = nullptr;  // owned, new[]; no trailing backslash
    InputMap input;
    Display* display = nullptr;
    Surface* background = nullptr;
    Surface* backBuffer = nullptr;
    SpriteSheet* spriteSheet = nullptr;
    std::int32_t lastSecond = -1;
    std::int32_t lastMinute = -1;
    std::int32_t lastHour = 0;
    std::int32_t skinIndex = 0;
    std::uint8_t skinsEnabled = 0;
    GrowArray<char*> skinList;  // owned new[] strings
    std::int32_t centreX = 0;
    std::int32_t centreY = 0;
    std::int32_t secondPivotX = 0;
    std::int32_t secondPivotY = 0;
    std::int32_t minutePivotX = 0;
    std::int32_t minutePivotY = 0;
    std::int32_t hourPivotX = 0;
    std::int32_t hourPivotY = 0;

private:
    void BindKeys();
    void WaitForExitKeysReleased();
    void ReadSkinChoice();
    void WriteSkinChoice() const;
    void FreeSkin();
    bool TimeHasChanged();
    void Redraw();
};

}  // namespace zubo
