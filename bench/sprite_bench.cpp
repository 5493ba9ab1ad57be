// Sprite drawing and skins: the skinned redraw, turned frames of hand sizes (quarter turns beside
// pixman's), and loading a skin.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "clock/skin_rules.h"
#include "framework/gdi/bitmap24.h"
#include "framework/graphics/pixel.h"
#include "framework/graphics/sprite_sheet.h"
#include "platform/files/device_folder.h"

namespace {

using zubo::Bitmap24;
using zubo::SpriteSheet;
using zubo::Surface;

struct HandSize {
    int width;
    int height;
};
constexpr HandSize kHands[] = {{15, 61}, {24, 110}, {9, 100}};

// A device folder holding a skin with hands of the three sizes, written once per run.
const std::string& SkinFolder() {
    static const std::string folder = [] {
        const std::string root = (std::filesystem::temp_directory_path() / "zubo-sprite-bench").string();
        std::filesystem::create_directories(root);
        zubo::device::SetDeviceFolder(root);
        zubo::g_displayProps.ffFormat = zubo::kfDirect | zubo::kfDirect565;
        zubo::g_colorKey = zubo::MakePixel(159, 0, 159);
        Bitmap24 background(240, 320);
        for (int y = 0; y < 320; ++y) {
            for (int x = 0; x < 240; ++x) background.SetPixelRGB(x, y, x, y / 2, 128);
        }
        background.SetPixelRGB(120, 160, 0, 255, 0);
        background.SaveBmp("Main.bmp");
        Bitmap24 sheet(24 + 15 + 9 + 6, 112);
        for (int y = 0; y < 112; ++y) {
            for (int x = 0; x < sheet.Width(); ++x) sheet.SetPixelRGB(x, y, 159, 0, 159);
        }
        int left = 1;
        for (int f = 0; f < 3; ++f) {
            const HandSize hand = kHands[f];
            for (int y = 0; y < hand.height; ++y) {
                for (int x = 0; x < hand.width; ++x) {
                    // A hand that tapers, so that a share of each frame is the colour key.
                    if (2 * std::abs(2 * x - hand.width) < hand.width + y / 4) sheet.SetPixelRGB(left + x, 1 + y, 250, 250, 250);
                }
            }
            sheet.SetPixelRGB(left + hand.width / 2, hand.height - 8, 0, 255, 0);
            sheet.SetPixelRGB(left - 1, 0, f == 0 ? 239 : 79, f == 0 ? 79 : 171, f == 0 ? 100 : 79);
            sheet.SetPixelRGB(left + hand.width, 0, 79, 239, 239);
            sheet.SetPixelRGB(left + hand.width, hand.height + 1, 79, 239, 239);
            left += hand.width + 2;
        }
        sheet.SaveBmp("Sprites.bmp");
        return root;
    }();
    return folder;
}

void BM_DrawRotated(benchmark::State& state) {
    SkinFolder();
    SpriteSheet sheet("Sprites.bmp");
    sheet.SetFrame(0, static_cast<int>(state.range(0)));
    Surface target(240, 320);
    const float degrees = static_cast<float>(state.range(1));
    for (auto _ : state) {
        sheet.DrawRotated(120, 160, &target, degrees, 1.0f);
        benchmark::DoNotOptimize(target.pixels);
        benchmark::ClobberMemory();
    }
    const HandSize hand = kHands[state.range(0)];
    state.SetLabel(std::to_string(hand.width) + " x " + std::to_string(hand.height));
}
BENCHMARK(BM_DrawRotated)->ArgsProduct({{0, 1, 2}, {0, 37, 90, 180, 211, 270}});

// The frame as pixman draws it turned by the same quarter turn, about its middle onto (120, 160), with
// the nearest filter: OVER an a1r5g5b5 copy in which the colour key
// is transparent (what our drawing does), or SRC of a 565 copy (pixman's fastest, no key at all).
void QuarterTurnWithPixman(benchmark::State& state, pixman_op_t op, pixman_format_code_t format) {
    SkinFolder();
    SpriteSheet sheet("Sprites.bmp");
    sheet.SetFrame(0, static_cast<int>(state.range(0)));
    std::int32_t left = 0;
    std::int32_t top = 0;
    sheet.FrameOrigin(&left, &top);
    const int width = sheet.FrameWidth();
    const int height = sheet.FrameHeight();
    // pixman's rows start on 4-byte boundaries.
    const int stride = (width + 1) / 2 * 2;
    std::vector<std::uint16_t> frame(static_cast<std::size_t>(stride * height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint16_t pixel = sheet.pixels[(top + y) * sheet.width + left + x];
            const bool key = pixel == zubo::g_colorKey;
            const std::uint16_t opaque = static_cast<std::uint16_t>(0x8000 | (pixel >> 11) << 10 | (pixel >> 6 & 31) << 5 | (pixel & 31));
            frame[static_cast<std::size_t>(y * stride + x)] = format == PIXMAN_a1r5g5b5 ? (key ? 0 : opaque) : pixel;
        }
    }
    std::vector<std::uint16_t> screen(240 * 320);
    pixman_image_t* source =
        pixman_image_create_bits(format, width, height, reinterpret_cast<std::uint32_t*>(frame.data()), stride * 2);
    pixman_image_t* target =
        pixman_image_create_bits(PIXMAN_r5g6b5, 240, 320, reinterpret_cast<std::uint32_t*>(screen.data()), 240 * 2);
    // pixman draws the turned frame's own box (its samples then cover the source, which its fast
    // paths need); our walk covers the square around it that any angle needs.
    const int turns = static_cast<int>(state.range(1) / 90) & 3;
    const int boxWidth = turns % 2 ? height : width;
    const int boxHeight = turns % 2 ? width : height;
    const pixman_fixed_t one = pixman_fixed_1;
    const pixman_fixed_t w = pixman_int_to_fixed(width);
    const pixman_fixed_t h = pixman_int_to_fixed(height);
    // Destination box to frame: u = m[0] . (x, y, 1), v = m[1] . (x, y, 1).
    const pixman_fixed_t rows[4][2][3] = {{{one, 0, 0}, {0, one, 0}},
                                          {{0, one, 0}, {-one, 0, h}},
                                          {{-one, 0, w}, {0, -one, h}},
                                          {{0, -one, w}, {one, 0, 0}}};
    pixman_transform_t transform{};
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 3; ++j) transform.matrix[i][j] = rows[turns][i][j];
    }
    transform.matrix[2][2] = one;
    pixman_image_set_transform(source, &transform);
    pixman_image_set_filter(source, PIXMAN_FILTER_NEAREST, nullptr, 0);
    for (auto _ : state) {
        pixman_image_composite32(op, source, nullptr, target, 0, 0, 0, 0, 120 - boxWidth / 2, 160 - boxHeight / 2, boxWidth,
                                 boxHeight);
        benchmark::DoNotOptimize(screen.data());
        benchmark::ClobberMemory();
    }
    pixman_image_unref(source);
    pixman_image_unref(target);
    const HandSize hand = kHands[state.range(0)];
    state.SetLabel(std::to_string(hand.width) + " x " + std::to_string(hand.height));
}

void BM_QuarterTurnPixmanOver(benchmark::State& state) { QuarterTurnWithPixman(state, PIXMAN_OP_OVER, PIXMAN_a1r5g5b5); }
void BM_QuarterTurnPixmanSrc(benchmark::State& state) { QuarterTurnWithPixman(state, PIXMAN_OP_SRC, PIXMAN_r5g6b5); }
BENCHMARK(BM_QuarterTurnPixmanOver)->ArgsProduct({{0, 1, 2}, {0, 90, 180, 270}});
BENCHMARK(BM_QuarterTurnPixmanSrc)->ArgsProduct({{0, 1, 2}, {0, 90, 180, 270}});

// What the clock does for a skin each second: the background copied, then the three hands.
void BM_SkinnedRedraw(benchmark::State& state) {
    SkinFolder();
    Surface background("Main.bmp");
    SpriteSheet sheet("Sprites.bmp");
    Surface target(240, 320);
    const float degrees = static_cast<float>(state.range(0));
    for (auto _ : state) {
        std::memcpy(target.pixels, background.pixels, 240 * 320 * 2);
        for (int f = 0; f < 3; ++f) {
            sheet.SetFrame(0, f);
            sheet.DrawRotatedAbout(120, 160, kHands[f].width / 2, kHands[f].height - 9, &target, -degrees, 1.0f);
        }
        benchmark::DoNotOptimize(target.pixels);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SkinnedRedraw)->Arg(0)->Arg(37);

// The work of loading a skin: both files read and converted, the frames found, the markers scanned.
void BM_LoadSkin(benchmark::State& state) {
    SkinFolder();
    const std::uint16_t green = zubo::MakePixel(0, 255, 0);
    for (auto _ : state) {
        auto background = std::make_unique<Surface>("Main.bmp");
        auto sheet = std::make_unique<SpriteSheet>("Sprites.bmp");
        for (int f = 0; f < 3; ++f) {
            sheet->SetFrame(0, f);
            std::int32_t x = 0;
            std::int32_t y = 0;
            sheet->FrameOrigin(&x, &y);
            benchmark::DoNotOptimize(zubo::ReplaceMarkers(*sheet, x, y, sheet->FrameWidth(), sheet->FrameHeight(), green));
        }
        benchmark::DoNotOptimize(zubo::ReplaceMarkers(*background, 0, 0, 240, 320, green));
    }
}
BENCHMARK(BM_LoadSkin);

}  // namespace
