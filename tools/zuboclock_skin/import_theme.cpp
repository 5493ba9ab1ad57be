/*
 * Runs an import as a chain that stops at the first failure: the target's parent folder is looked
 * for, the theme is drawn, and the skin is written. The steps share one problem string, which
 * becomes the single line printed before status 1.
 */
#include "tools/zuboclock_skin/import_theme.h"

#include "framework/graphics/pixel.h"
#include "tools/zuboclock_skin/clock_theme.h"
#include "tools/zuboclock_skin/imported_skin.h"
#include "tools/zuboclock_skin/parent_folder.h"
#include "tools/zuboclock_skin/write_imported_skin.h"

namespace zubo::skins {

namespace {

bool DrawSkin(const std::string& themeFolder, Rgb behind, ImportedSkin& skin, std::string* problem);

}  // namespace

int ImportTheme(const std::string& themeFolder, const std::string& outFolder, Rgb behind, std::FILE* err) {
    // Colours convert as they would on an open 5-6-5 display.
    g_displayProps.ffFormat = kfDirect | kfDirect565;
    // The key is a colour like the others, so it is made only once the format is set. Both globals
    // keep these values after the import returns.
    g_colorKey = MakePixel(kColourKey.red, kColourKey.green, kColourKey.blue);
    ImportedSkin skin;
    std::string problem;
    if (!ParentFolderExists(outFolder, &problem) || !DrawSkin(themeFolder, behind, skin, &problem) || !WriteImportedSkin(skin, outFolder, &problem)) {
        std::fprintf(err, "zuboclock-skin: %s\n", problem.c_str());
        return 1;
    }
    return 0;
}

namespace {

// Everything is drawn in memory first, so a theme that fails writes nothing.
bool DrawSkin(const std::string& themeFolder, Rgb behind, ImportedSkin& skin, std::string* problem) {
    ClockTheme theme;
    if (!ReadClockTheme(themeFolder, theme, problem) || !ComposeBackground(theme, behind, skin.background, problem)) {
        return false;
    }
    // The background has to be finished by now, because RenderHand blends each hand over a colour
    // taken from it.
    for (std::size_t hand = 0; hand < theme.hands.size(); ++hand) {
        if (!RenderHand(theme, *theme.hands[hand], skin.background, skin.hands[hand], problem)) return false;
    }
    return true;
}

}  // namespace

}  // namespace zubo::skins
