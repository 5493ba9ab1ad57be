// The composited widget's alpha along the built-in face's dial.
#include "platform/host/sdl/sdl_widget_alpha.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace zubo::host {
namespace {

TEST(WidgetAlpha, TheDialsEdgeIsTheCirclesCoverageOfEachPixel) {
    for (const ScreenPlacement placement : {ScreenPlacement{1, 0, 0}, ScreenPlacement{2, 0, 0}, ScreenPlacement{3, 7, 5}}) {
        const int scale = placement.scale;
        const int width = 240 * scale + 2 * placement.left;
        const int height = 320 * scale + 2 * placement.top;
        const double radius = 120.0 * scale;
        double covered = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const int alpha = DialCoverage(placement, x, y);
                covered += alpha;
                // The circle is the same seen from every side.
                ASSERT_EQ(alpha, DialCoverage(placement, width - 1 - x, y)) << x << "," << y;
                ASSERT_EQ(alpha, DialCoverage(placement, x, height - 1 - y)) << x << "," << y;
                const double distance = std::hypot(x + 0.5 - width / 2.0, y + 0.5 - height / 2.0);
                if (distance < radius - 0.75) {
                    ASSERT_EQ(alpha, 255) << x << "," << y;
                } else if (distance > radius + 0.75) {
                    ASSERT_EQ(alpha, 0) << x << "," << y;
                }
            }
        }
        // All of it together is the circle's area, to a small part of its rim.
        const double area = std::numbers::pi * radius * radius;
        EXPECT_NEAR(covered / 255, area, 2 * std::numbers::pi * radius * 0.05) << scale;
    }
    // The rim has its shades: at the top of the circle at scale 2 the pixel row 39 * 2 + 1 is
    // partly inside, and so are pixels beside it.
    int shades = 0;
    for (int x = 0; x < 480; ++x) {
        const int alpha = DialCoverage({2, 0, 0}, x, 80);
        shades += alpha > 0 && alpha < 255;
    }
    EXPECT_GT(shades, 4);
}

TEST(WidgetAlpha, PixelsArePremultiplied) {
    EXPECT_EQ(WithAlpha(0xFFFFFF, 128), 0x80808080u);
    EXPECT_EQ(WithAlpha(0x102030, 0), 0u);
    EXPECT_EQ(WithAlpha(0xFF102030, 255), 0xFF102030u);
    EXPECT_EQ(WithAlpha(0x00FF00, 64), 0x40004000u);
}

}  // namespace
}  // namespace zubo::host
