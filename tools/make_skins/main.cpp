// make_skins FOLDER: draws the skins that ship with the clock into FOLDER, one sub-folder each.
#include <cstdio>
#include <filesystem>
#include <string>

#include "framework/graphics/pixel.h"
#include "platform/files/device_folder.h"
#include "tools/make_skins/write_skin.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_skins FOLDER\n");
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(argv[1], error);
    zubo::device::SetDeviceFolder(argv[1]);
    // Colours convert as they would on an open 5-6-5 display.
    zubo::g_displayProps.ffFormat = zubo::kfDirect | zubo::kfDirect565;
    zubo::g_colorKey = zubo::MakePixel(159, 0, 159);
    for (const zubo::skins::SkinArt& art :
         {zubo::skins::ClassicSkin(), zubo::skins::MidnightSkin(), zubo::skins::SunriseSkin()}) {
        std::filesystem::create_directories(std::filesystem::path(argv[1]) / art.name, error);
        if (!zubo::skins::WriteSkin(art, art.name)) {
            std::fprintf(stderr, "make_skins: cannot write the skin %s in %s\n", art.name, argv[1]);
            return 1;
        }
    }
    return 0;
}
