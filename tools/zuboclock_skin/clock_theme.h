#pragma once
// A layered SVG clock theme: a folder of clock-*.svg files on one square canvas.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "tools/zuboclock_skin/svg_layer.h"

namespace zubo::skins {

struct ClockTheme {
    std::vector<std::unique_ptr<SvgLayer>> underHands;  // drop shadow, face, marks: those present
    std::vector<std::unique_ptr<SvgLayer>> overHands;   // face shadow, glass, frame: those present
    std::array<std::unique_ptr<SvgLayer>, 3> hands;     // second, minute, hour
    double canvasWidth = 0;                             // the face's own size
    double canvasHeight = 0;
};

// The hand layers in the order of the skin's frames.
inline constexpr std::array<const char*, 3> kHandLayers = {"clock-second-hand.svg", "clock-minute-hand.svg",
                                                           "clock-hour-hand.svg"};

// Reads the theme in folder; false, with one line naming the file in problem, when the face or a
// hand is missing or a layer cannot be read, or when the folder's name ends in -24 (a 24-hour dial).
// The hands' shadows are not read.
bool ReadClockTheme(const std::string& folder, ClockTheme& theme, std::string* problem);

}  // namespace zubo::skins
