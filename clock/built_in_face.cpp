#include "clock/built_in_face.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <typeinfo>
#include <vector>

#include "framework/graphics/pixel.h"

namespace zubo {

namespace {

constexpr int kFaceWidth = 240;
constexpr int kFaceHeight = 320;

constexpr int kInkedBlock = 8;

struct InkedBlock {
    int start;
    std::array<std::uint16_t, kInkedBlock> pixels;
};

void DrawDial(Surface& target);
std::vector<InkedBlock> InkedBlocksOfDial();
void PaintDial(Surface& target);
void DrawTicks(Surface& target);

}  // namespace

void DrawBuiltInFace(Surface& target, float hourAngle, float minuteAngle, float secondAngle) {
    DrawDial(target);
    const std::uint16_t white = MakePixel(255, 255, 255);
    const std::uint16_t yellow = MakePixel(255, 255, 0);
    DrawHand(target, 80.0f, 0.09f, hourAngle, white, 0);
    DrawHand(target, 100.0f, 0.05f, minuteAngle, white, 0);
    DrawHand(target, 100.0f, 0.01f, secondAngle, yellow, 0);
    target.FillCircle(120, 160, 5, yellow);
}

namespace {

// The dial (black ground, ticks and the 12 o'clock mark) is the same at every time of day: on a plain
// 240 x 320 surface it is painted once for its colours, and after that each face clears the target
// and copies back only the blocks of 8 pixels in which the dial is not black. A surface of another
// kind may fill differently, so it is painted step by step.
void DrawDial(Surface& target) {
    if (typeid(target) != typeid(Surface) || target.width != kFaceWidth || target.height != kFaceHeight) {
        PaintDial(target);
        return;
    }
    static std::vector<InkedBlock> inkedBlocks;
    static bool painted = false;
    static std::uint16_t paintedWhite = 0;
    static std::uint16_t paintedRed = 0;
    const std::uint16_t white = MakePixel(255, 255, 255);
    const std::uint16_t red = MakePixel(255, 0, 0);
    if (!painted || white != paintedWhite || red != paintedRed) {
        inkedBlocks = InkedBlocksOfDial();
        painted = true;
        paintedWhite = white;
        paintedRed = red;
    }
    std::memset(target.pixels, 0, sizeof(std::uint16_t) * kFaceWidth * kFaceHeight);
    for (const InkedBlock& block : inkedBlocks) std::memcpy(target.pixels + block.start, block.pixels.data(), sizeof block.pixels);
}

// The dial painted on a plain surface, kept as its blocks that are not all black, one after another
// so that each face reads them in one sweep.
std::vector<InkedBlock> InkedBlocksOfDial() {
    std::vector<std::uint16_t> pixels(kFaceWidth * kFaceHeight);
    Surface dial(kFaceWidth, kFaceHeight, pixels.data());
    PaintDial(dial);
    std::vector<InkedBlock> blocks;
    for (int start = 0; start < kFaceWidth * kFaceHeight; start += kInkedBlock) {
        const auto first = pixels.begin() + start;
        if (std::all_of(first, first + kInkedBlock, [](std::uint16_t p) { return p == 0; })) continue;
        InkedBlock block{start, {}};
        std::copy(first, first + kInkedBlock, block.pixels.begin());
        blocks.push_back(block);
    }
    return blocks;
}

void PaintDial(Surface& target) {
    std::fill_n(target.pixels, static_cast<std::ptrdiff_t>(target.width) * target.height, std::uint16_t{0});
    DrawTicks(target);
    target.FillTriangle(115, 59, 125, 59, 120, 79, MakePixel(255, 0, 0));
}

constexpr int kTickCount = 59;

// Tick i (1 ... 59) at i x 6 + 180 degrees, every fifth one longer; 12 o'clock has the red mark instead.
std::array<HandCorners, kTickCount> TurnTicks() {
    std::array<HandCorners, kTickCount> ticks{};
    for (int i = 1; i <= kTickCount; ++i) {
        const float length = i % 5 == 0 ? 15.0f : 10.0f;
        const float angle = static_cast<float>(i) * 6.0f + 180.0f;
        ticks[i - 1] = CornersOfHand(length, 0.1f, angle, 100);
    }
    return ticks;
}

// The ticks never move, so their corners are turned once, on the first face, and kept.
void DrawTicks(Surface& target) {
    static const std::array<HandCorners, kTickCount> ticks = TurnTicks();
    const std::uint16_t white = MakePixel(255, 255, 255);
    for (const HandCorners& tick : ticks) FillHand(target, tick, white);
}

}  // namespace

}  // namespace zubo
