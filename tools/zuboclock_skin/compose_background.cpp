#include "tools/zuboclock_skin/imported_skin.h"

#include <algorithm>

#include "tools/zuboclock_skin/reserved_colours.h"

namespace zubo::skins {

namespace {

constexpr int kScreenWidth = 240;
constexpr int kScreenHeight = 320;

}  // namespace

double CanvasScale(const ClockTheme& theme) {
    return kScreenWidth / std::max(theme.canvasWidth, theme.canvasHeight);
}

bool ComposeBackground(const ClockTheme& theme, Rgb behind, Picture& background, std::string* problem) {
    RenderedImage canvas(kScreenWidth, kScreenHeight);
    const double scale = CanvasScale(theme);
    {
        const auto cairo = canvas.Draw();
        cairo_translate(cairo.get(), kCentreX - scale * theme.canvasWidth / 2, kCentreY - scale * theme.canvasHeight / 2);
        cairo_scale(cairo.get(), scale, scale);
        for (const auto* layers : {&theme.underHands, &theme.overHands}) {
            for (const std::unique_ptr<SvgLayer>& layer : *layers) {
                std::string reason;
                if (!layer->Render(cairo.get(), &reason)) {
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
