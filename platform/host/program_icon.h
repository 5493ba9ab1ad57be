#pragma once
// The program's icon, for a host window that shows one. The program hands in the painter (the
// platform draws no picture of the program's own); without one there is no icon.
#include <cstdint>
#include <vector>

namespace zubo::host {

// size x size RGBA pixels, top row first; empty when there is no such icon.
using IconPainter = std::vector<std::uint8_t> (*)(int size);

// Sets the current device's painter; null for none.
void SetProgramIcon(IconPainter painter);
// The icon at the size; empty without a painter.
std::vector<std::uint8_t> DrawProgramIcon(int size);

}  // namespace zubo::host
