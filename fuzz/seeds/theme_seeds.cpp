// Clock themes in the import target's form: the project's own Zenith theme, and small ones.
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/seeds/seeds.h"
#include "fuzz/skin_import_input.h"

namespace zubo::fuzz {
namespace {

using namespace theme;

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The input for a theme whose layers are given by a function of the layer's file name.
template <typename LayerText>
Bytes ThemeInput(std::uint8_t present, Bytes behind, LayerText text) {
    Bytes input{present};
    input.insert(input.end(), behind.begin(), behind.end());
    const auto add = [&](const char* layer) {
        const std::string svg = text(std::string(layer));
        input.insert(input.end(), svg.begin(), svg.end());
        input.push_back(0);
    };
    for (const char* layer : kNeededLayers) add(layer);
    for (std::size_t k = 0; k < kOptionalLayers.size(); ++k) {
        if ((present >> k & 1) != 0) add(kOptionalLayers[k]);
    }
    input.pop_back();
    return input;
}

std::string Svg(int size, const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(size) + "\" height=\"" +
           std::to_string(size) + "\">" + body + "</svg>\n";
}

// A 100-unit canvas with a plain face and hands as rectangles along +x from the pivot.
std::string SmallLayer(const std::string& layer) {
    if (layer == "clock-face.svg") return Svg(100, "<circle cx=\"50\" cy=\"50\" r=\"48\" fill=\"#204060\"/>");
    if (layer == "clock-second-hand.svg") return Svg(100, "<rect x=\"-5\" y=\"-0.5\" width=\"45\" height=\"1\" fill=\"red\"/>");
    if (layer == "clock-minute-hand.svg") return Svg(100, "<rect x=\"-4\" y=\"-2\" width=\"40\" height=\"4\" fill=\"#fff\"/>");
    if (layer == "clock-hour-hand.svg") return Svg(100, "<rect x=\"-3\" y=\"-3\" width=\"28\" height=\"6\" fill=\"#0f0\"/>");
    return Svg(100, "<rect x=\"10\" y=\"10\" width=\"80\" height=\"80\" fill=\"#000\" fill-opacity=\"0.2\"/>");
}

}  // namespace

void WriteSkinImportSeeds(const std::filesystem::path& folder, const std::filesystem::path& zenith) {
    WriteSeed(folder, "zenith", ThemeInput(0x1f, {0, 0, 0}, [&zenith](const std::string& layer) {
                  return ReadFile(zenith / layer);
              }));
    WriteSeed(folder, "small", ThemeInput(0, {255, 255, 255}, SmallLayer));
    WriteSeed(folder, "small-with-glass", ThemeInput(0x08, {12, 34, 56}, SmallLayer));
}

}  // namespace zubo::fuzz
