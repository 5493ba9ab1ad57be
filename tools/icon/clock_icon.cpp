#include "tools/icon/clock_icon.h"

#include <algorithm>

#include "clock/built_in_face.h"
#include "clock/hand_angles.h"
#include "framework/graphics/pixel.h"
#include "framework/graphics/surface.h"

namespace zubo::icon {

namespace {

constexpr int kCentreX = 120;
constexpr int kCentreY = 160;
constexpr double kRadius = 112;     // the dial: the face's square of 224 pixels, cut round
constexpr double kRimWidth = 4;
constexpr int kSamplesAcross = 8;   // per icon pixel and direction, for smooth edges
constexpr int kRim[3] = {176, 176, 176};

struct Sum {
    int red = 0, green = 0, blue = 0, inside = 0;
};

// Adds the colour under one point of the face, given relative to the centre; nothing outside the dial.
void AddSample(const Surface& face, double dx, double dy, Sum& sum) {
    const double distance2 = dx * dx + dy * dy;
    if (distance2 >= kRadius * kRadius) return;
    int red = kRim[0], green = kRim[1], blue = kRim[2];
    if (distance2 < (kRadius - kRimWidth) * (kRadius - kRimWidth)) {
        const int x = std::clamp(static_cast<int>(kCentreX + dx), 0, face.width - 1);
        const int y = std::clamp(static_cast<int>(kCentreY + dy), 0, face.height - 1);
        SplitPixel(face.pixels[y * face.width + x], red, green, blue);
    }
    sum.red += red;
    sum.green += green;
    sum.blue += blue;
    ++sum.inside;
}

// One icon pixel: the mean colour of its samples that fall on the dial, and their share as alpha.
void PutPixel(const Sum& sum, std::uint8_t* rgba) {
    constexpr int kSamples = kSamplesAcross * kSamplesAcross;
    if (sum.inside > 0) {
        rgba[0] = static_cast<std::uint8_t>(sum.red / sum.inside);
        rgba[1] = static_cast<std::uint8_t>(sum.green / sum.inside);
        rgba[2] = static_cast<std::uint8_t>(sum.blue / sum.inside);
    }
    rgba[3] = static_cast<std::uint8_t>(sum.inside * 255 / kSamples);
}

}  // namespace

std::vector<std::uint8_t> DrawClockIcon(int size) {
    if (size < 1 || size > 1024) return {};
    g_displayProps.ffFormat = kfDirect | kfDirect565;
    Surface face(240, 320);
    if (!face.pixels) return {};
    const HandAngles angles = ComputeHandAngles(10, 10, 30);
    DrawBuiltInFace(face, angles.hour, angles.minute, angles.second);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4, 0);
    const double step = 2 * kRadius / (size * kSamplesAcross);
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            Sum sum;
            for (int sy = 0; sy < kSamplesAcross; ++sy) {
                for (int sx = 0; sx < kSamplesAcross; ++sx) {
                    const double dx = ((column * kSamplesAcross + sx) + 0.5) * step - kRadius;
                    const double dy = ((row * kSamplesAcross + sy) + 0.5) * step - kRadius;
                    AddSample(face, dx, dy, sum);
                }
            }
            PutPixel(sum, &rgba[(static_cast<std::size_t>(row) * size + column) * 4]);
        }
    }
    return rgba;
}

}  // namespace zubo::icon
