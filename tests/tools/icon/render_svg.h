#pragma once
// An SVG file drawn by librsvg, kept apart from the framework's headers (glib has macros of its own
// for TRUE and FALSE).
#include <cstdint>
#include <filesystem>
#include <vector>

namespace zubo::test {

// The SVG drawn to fill size x size pixels, as RGBA (premultiplied, so exact where opaque), top row
// first; empty when it cannot be read or drawn.
std::vector<std::uint8_t> RenderSvg(const std::filesystem::path& file, int size);

}  // namespace zubo::test
