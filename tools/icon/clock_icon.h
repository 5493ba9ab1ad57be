#pragma once
// The program's icon: the built-in face at ten past ten on a round dial, drawn by the clock's own code.
#include <cstdint>
#include <string>
#include <vector>

namespace zubo::icon {

// The icon as size x size RGBA pixels, top row first, transparent outside the dial; empty for a size
// below 1 or above 1024.
std::vector<std::uint8_t> DrawClockIcon(int size);

// The same icon as an SVG document: the dial, and the face's own polygons and hub as shapes; empty
// when the face cannot be drawn.
std::string DrawClockIconSvg();

}  // namespace zubo::icon
