/*
 * Sets the clock up, shuts it down and carries the chosen skin index from one run to the next in a
 * text file. The constructor finds the application folder first, since the path of that file
 * starts with it. The destructor writes the file back before it frees the folder string.
 */
#include "clock/clock_app.h"

#include <cstring>

#include "clock/find_folder_of.h"
#include "clock/path_buffer.h"
#include "framework/graphics/display.h"
#include "framework/graphics/sprite_sheet.h"
#include "platform/api/keys.h"
#include "platform/api/stdio.h"

namespace zubo {

namespace {

constexpr const char* kFallbackFolder = "My Documents\\ZuboClock";
constexpr const char* kSkinChoiceFile = "\\skins\\ZuboClockData";
constexpr int kExitKeys[] = {VK_LBUTTON, VK_LEFT, VK_RIGHT, 193, 194, 195, 196, 197, 198};

char* FindApplicationFolder() {
    if (char* found = FindFolderOf("My Documents", "ZuboClock.exe")) return found;
    char* fallback = new char[std::strlen(kFallbackFolder) + 1];
    std::strcpy(fallback, kFallbackFolder);
    return fallback;
}

}  // namespace

ClockApp::ClockApp(HINSTANCE instance, int showCommand)
    : Application(L"Zubo Clock", L"Zubo Clock", true, instance, showCommand) {
    applicationFolder = FindApplicationFolder();
    display = new Display(this, true);
    backBuffer = new Surface(240, 320);
    BindKeys();
    WaitForExitKeysReleased();
    // ReadSkinChoice may return early and leave these as they are, and LoadSkin takes a null
    // background to mean the first skin, so they are set before it runs.
    skinsEnabled = 0;
    skinIndex = 0;
    spriteSheet = nullptr;
    background = nullptr;
    ReadSkinChoice();
    // No second of the clock equals -1, so the first OnFrame that gets as far as the time check
    // finds it changed and draws.
    lastSecond = -1;
    lastMinute = -1;
    lastHour = 0;
}

ClockApp::~ClockApp() {
    // ListSkins runs only once skins are on, so with skins off the list holds nothing to free.
    if (skinsEnabled) {
        WriteSkinChoice();
        FreeSkin();
        for (std::int32_t i = 0; i < skinList.count; ++i) delete[] skinList.elements[i];
    }
    delete backBuffer;
    delete display;
    delete[] applicationFolder;
}

void ClockApp::BindKeys() {
    input.ClearBindings();
    input.AddBinding("PLIMBO", VK_UP);
    input.AddBinding("TRASKO", VK_DOWN);
    for (int key : kExitKeys) input.AddBinding("exit", key);
    input.ToggleOneShot("PLIMBO");
    input.ToggleOneShot("TRASKO");
}

// The tap or key press that started the program must not end it.
void ClockApp::WaitForExitKeysReleased() {
    do {
        PumpMessage();
        input.Poll();
    } while (input.IsPressed("exit"));
}

// The file's presence alone turns skins on; a file without a number leaves the index at 0.
void ClockApp::ReadSkinChoice() {
    char path[kPathBufferSize];
    if (!JoinPath(path, sizeof path, applicationFolder, kSkinChoiceFile)) return;
    FILE* file = fopen(path, "rt");
    if (!file) return;
    skinsEnabled = 1;
    if (fscanf(file, "%d", &skinIndex) != 1) skinIndex = 0;
    fclose(file);
    ListSkins();
    // Brings the stored index into the ring, which needs the list filled first: with 3 skins, a
    // stored 5 becomes 5 % 4 = 1.
    StepSkin(0);
}

void ClockApp::WriteSkinChoice() const {
    char path[kPathBufferSize];
    if (!JoinPath(path, sizeof path, applicationFolder, kSkinChoiceFile)) return;
    FILE* file = fopen(path, "wt");
    if (!file) return;
    fprintf(file, "%d", skinIndex);
    fclose(file);
}

void ClockApp::FreeSkin() {
    delete spriteSheet;
    spriteSheet = nullptr;
    delete background;
    background = nullptr;
}

}  // namespace zubo
