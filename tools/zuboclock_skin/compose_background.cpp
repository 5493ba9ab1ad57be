/*
 * Paints a theme's layers onto a screen-sized image through one cairo transform that centres the
 * canvas, then flattens that image over the colour behind into a 24-bit picture. The picture is
 * filled only after every layer has drawn, so a failing layer leaves the caller's background as it
 * was.
 */
#include "tools/zuboclock_skin/imported_skin.h"

#include <algorithm>

#include "tools/zuboclock_skin/reserved_colours.h"

namespace zubo::skins {

namespace {

constexpr int kScreenWidth = 240;
constexpr int kScreenHeight = 320;

}  // namespace

double CanvasScale(const ClockTheme& theme) {
    // A canvas of 120 x 60 gets 240 / 120 = 2, and so covers 240 x 120 pixels.
    return kScreenWidth / std::max(theme.canvasWidth, theme.canvasHeight);
}

bool ComposeBackground(const ClockTheme& theme, Rgb behind, Picture& background, std::string* problem) {
    RenderedImage canvas(kScreenWidth, kScreenHeight);
    const double scale = CanvasScale(theme);
    {
        const auto cairo = canvas.Draw();
        // The shift comes before the scale, so it counts in screen pixels: a 120 x 60 canvas at
        // scale 2 starts at (0, 100).
        cairo_translate(cairo.get(), kCentreX - scale * theme.canvasWidth / 2, kCentreY - scale * theme.canvasHeight / 2);
        cairo_scale(cairo.get(), scale, scale);
        // A layer's filters and masks are cut to its own size, as librsvg cuts them, and to the
        // part of the canvas that the screen shows.
        const double left = -(kCentreX - scale * theme.canvasWidth / 2) / scale;
        // The screen's edge in canvas units. A 120 x 120 canvas at scale 2 starts 40 pixels down,
        // so top is -20 and the screen reaches from -20 to 140.
        const double top = -(kCentreY - scale * theme.canvasHeight / 2) / scale;
        for (const auto* layers : {&theme.underHands, &theme.overHands}) {
            for (const std::unique_ptr<SvgLayer>& layer : *layers) {
                const double right = std::min(layer->Width(), left + kScreenWidth / scale);
                const double bottom = std::min(layer->Height(), top + kScreenHeight / scale);
                // The overlap of layer and screen: on that canvas a layer of 200 x 50 is cut to
                // 120 x 50.
                const LayerFrame frame{std::max(0.0, left), std::max(0.0, top), right - std::max(0.0, left),
                                          bottom - std::max(0.0, top)};
                if (frame.width <= 0 || frame.height <= 0) continue;  // none of it shows
                std::string reason;
                if (!layer->Render(cairo.get(), frame, &reason)) {
                    *problem = layer->Path() + ": " + reason;
                    return false;
                }
            }
        }
    }
    background = {kScreenWidth, kScreenHeight, {}};
    background.pixels.reserve(kScreenWidth * kScreenHeight);
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) background.pixels.push_back(KeepClearOfReserved(canvas.Over(x, y, behind)));
    }
    return true;
}

}  // namespace zubo::skins
