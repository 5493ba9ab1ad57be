#pragma once
// A skin whose three hands are nothing but the colour key: at every time of day the screen shows
// exactly its background, so a test can know every pixel of the picture without stopping the clock.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/picture/picture_files.h"

namespace zubo::test {

// An 8-bit colour as 0xRRGGBB.
using Colour = std::uint32_t;

// The screen pixel that the clock makes of a colour: each channel truncated to 5-6-5.
constexpr std::uint16_t ScreenPixel565(Colour colour) {
    return static_cast<std::uint16_t>(((colour >> 16 & 0xFF) * 31 / 255) << 11 | ((colour >> 8 & 0xFF) * 63 / 255) << 5 |
                                      (colour & 0xFF) * 31 / 255);
}

// That pixel shown on a 24-bit display: each field widened by bit replication.
constexpr Colour Shown565(Colour colour) {
    const std::uint32_t pixel = ScreenPixel565(colour);
    const std::uint32_t red = pixel >> 11;
    const std::uint32_t green = pixel >> 5 & 63;
    const std::uint32_t blue = pixel & 31;
    return (red << 3 | red >> 2) << 16 | (green << 2 | green >> 4) << 8 | (blue << 3 | blue >> 2);
}

inline std::vector<std::uint8_t> ScreenOfColours(const std::function<Colour(int x, int y)>& colourAt) {
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < 320; ++y) {
        for (int x = 0; x < 240; ++x) {
            const Colour colour = colourAt(x, y);
            rgb.insert(rgb.end(), {static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 8),
                                   static_cast<std::uint8_t>(colour)});
        }
    }
    return rgb;
}

// Writes Main.bmp with the background and a Sprites.bmp of three colour-key hands into the folder.
inline bool WriteHandlessSkin(const std::filesystem::path& folder, const std::function<Colour(int x, int y)>& background) {
    std::filesystem::create_directories(folder);
    // Three 3 x 3 frames side by side, opened on row 0 and closed by end markers right of and below them.
    const auto sheet = [](int x, int y) -> Colour {
        if (y == 0 && x == 0) return 0xEF4F64;                // opens animation 0
        if (y == 0 && (x == 5 || x == 10)) return 0x4FAB4F;   // joins it
        if ((y == 0 || y == 4) && (x == 4 || x == 9 || x == 14)) return 0x4FEFEF;
        return 0x9F009F;                                      // the colour key
    };
    return picture::WriteBmp((folder / "Main.bmp").string(), ScreenOfColours(background)) &&
           picture::WriteBmp((folder / "Sprites.bmp").string(), ScreenOfColours(sheet));
}

}  // namespace zubo::test
