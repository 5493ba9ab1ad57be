#pragma once
// An SVG document drawn within a frame of the caller's choosing. librsvg cuts filters and masks to
// the viewport of the document it draws, and gives them surfaces as large as that viewport: a hand
// whose filtered parts reach left of or above its own origin (a blurred hand lies across its axis
// at y = 0) loses them, and a layer far larger than the screen costs gigabytes. Drawn nested in
// an outer document whose viewport is the frame, the layer keeps its own coordinates and its
// filters reach exactly as far as the frame.
#include <optional>
#include <string>

namespace zubo::skins {

// A rectangle in a layer's own user units.
struct LayerFrame {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// The document's text nested in an outer <svg> whose viewport is frame, in the original's user
// units with the original's top-left corner at the origin; the original keeps its width x height
// and shows what lies outside it. Empty when the text is no XML document.
std::optional<std::string> InFrame(const std::string& bytes, double width, double height, const LayerFrame& frame);

}  // namespace zubo::skins
