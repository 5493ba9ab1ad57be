/*
 * Loads a folder of SVG files into a ClockTheme, as layers below the hands, layers above them and
 * the hands themselves. ReadClockTheme rejects a wrong folder first, then goes through two tables
 * of layers and the list of hands, calling ReadLayer for each file. The first failure ends the
 * reading with one line in problem, and the theme may then be partly filled, so it is fit for use
 * only after true.
 */
#include "tools/zuboclock_skin/clock_theme.h"

#include <filesystem>
#include <span>
#include <string_view>
#include <utility>

namespace zubo::skins {

namespace {

// A layer that is not needed may be absent, but if its file exists it must still be readable.
struct LayerSpec {
    const char* file;
    bool needed;
};

// The table order becomes the order of the layers in the theme's vector.
constexpr LayerSpec kUnderHands[] = {
    {"clock-drop-shadow.svg", false}, {"clock-face.svg", true}, {"clock-marks.svg", false}};
constexpr LayerSpec kOverHands[] = {
    {"clock-face-shadow.svg", false}, {"clock-glass.svg", false}, {"clock-frame.svg", false}};

bool HasTwentyFourHourDial(const std::string& folder);
bool ReadLayer(const std::string& folder, const LayerSpec& spec, std::unique_ptr<SvgLayer>& layer,
               std::string* problem);

}  // namespace

bool ReadClockTheme(const std::string& folder, ClockTheme& theme, std::string* problem) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        *problem = folder + ": not a folder";
        return false;
    }
    if (HasTwentyFourHourDial(folder)) {
        *problem = folder + ": a theme whose folder name ends in -24 has a 24-hour dial, and a skin's "
                            "hour hand turns once in 12 hours";
        return false;
    }
    for (const auto& [specs, layers] : {std::pair{std::span(kUnderHands), &theme.underHands},
                                        std::pair{std::span(kOverHands), &theme.overHands}}) {
        for (const LayerSpec& spec : specs) {
            std::unique_ptr<SvgLayer> layer;
            if (!ReadLayer(folder, spec, layer, problem)) return false;
            // Success with a null layer means an optional file is absent; it leaves no gap in the
            // list.
            if (!layer) continue;
            // The face's own size is the canvas that every layer shares.
            if (std::string_view(spec.file) == "clock-face.svg") {
                theme.canvasWidth = layer->Width();
                theme.canvasHeight = layer->Height();
            }
            layers->push_back(std::move(layer));
        }
    }
    // All three hands are needed, so after success no entry of theme.hands is null.
    for (std::size_t hand = 0; hand < kHandLayers.size(); ++hand) {
        if (!ReadLayer(folder, {kHandLayers[hand], true}, theme.hands[hand], problem)) return false;
    }
    return true;
}

namespace {

// The convention marks a theme drawn for a 24-hour dial by its folder's name; "." names the folder too.
bool HasTwentyFourHourDial(const std::string& folder) {
    std::error_code error;
    // Made absolute so that "." gives a real folder name. Normalising may leave a trailing slash
    // and an empty last part, which the next line removes: "/a/b-24/." becomes "/a/b-24/", then
    // "/a/b-24".
    std::filesystem::path path = std::filesystem::absolute(folder, error).lexically_normal();
    if (!path.has_filename()) path = path.parent_path();
    return path.filename().string().ends_with("-24");
}

// A missing layer that the theme can do without leaves layer null and succeeds.
bool ReadLayer(const std::string& folder, const LayerSpec& spec, std::unique_ptr<SvgLayer>& layer,
               std::string* problem) {
    const std::string path = (std::filesystem::path(folder) / spec.file).string();
    std::error_code error;
    // A failed query also counts as a missing file here, since error is not looked at.
    if (!std::filesystem::exists(path, error)) {
        if (!spec.needed) return true;
        *problem = path + ": missing; a theme needs clock-face.svg and the three clock-*-hand.svg files";
        return false;
    }
    std::string reason;
    layer = SvgLayer::Read(path, &reason);
    if (!layer) {
        *problem = path + ": " + reason;
        return false;
    }
    return true;
}

}  // namespace

}  // namespace zubo::skins
