// BMP files and blits: loading a 240 x 320 file as a bitmap and as a surface, and stretching a
// 240 x 320 bitmap onto another.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "framework/gdi/bitmap24.h"
#include "framework/gdi/canvas.h"
#include "framework/graphics/pixel.h"
#include "framework/graphics/surface.h"
#include "platform/files/device_folder.h"

namespace {

using zubo::Bitmap24;

// Roots the device at a folder holding "screen.bmp", a 240 x 320 picture written once per run.
void UseBmpFolder() {
    static const std::string folder = [] {
        const std::string root = (std::filesystem::temp_directory_path() / "zubo-bmp-bench").string();
        std::filesystem::create_directories(root);
        zubo::device::SetDeviceFolder(root);
        Bitmap24 picture(240, 320);
        for (int y = 0; y < 320; ++y) {
            for (int x = 0; x < 240; ++x) picture.SetPixelRGB(x, y, x, y / 2, (x * y) & 0xFF);
        }
        picture.SaveBmp("screen.bmp");
        return root;
    }();
    zubo::device::SetDeviceFolder(folder);
    zubo::g_displayProps.ffFormat = zubo::kfDirect | zubo::kfDirect565;
}

void BM_LoadBmp(benchmark::State& state) {
    UseBmpFolder();
    for (auto _ : state) {
        const std::unique_ptr<Bitmap24> bitmap(zubo::LoadBmp("screen.bmp"));
        benchmark::DoNotOptimize(bitmap->Bits());
    }
}
BENCHMARK(BM_LoadBmp);

void BM_SurfaceFromBmp(benchmark::State& state) {
    UseBmpFolder();
    for (auto _ : state) {
        const zubo::Surface surface("screen.bmp");
        benchmark::DoNotOptimize(surface.pixels);
    }
}
BENCHMARK(BM_SurfaceFromBmp);

void BM_StretchBlt240x320(benchmark::State& state) {
    Bitmap24 source(240, 320);
    Bitmap24 target(240, 320);
    zubo::Canvas canvas(1, target.Handle());
    const int scale = static_cast<int>(state.range(0));
    for (auto _ : state) {
        canvas.StretchBitmap(0, 0, 240, 320, source.Handle(), 0, 0, 240 / scale, 320 / scale);
        benchmark::DoNotOptimize(target.Bits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StretchBlt240x320)->Arg(1)->Arg(2);

}  // namespace
