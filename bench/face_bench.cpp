// The built-in face and the two fills it is made of, on a 240 x 320 back buffer.
#include <benchmark/benchmark.h>

#include "clock/built_in_face.h"
#include "framework/graphics/pixel.h"
#include "framework/graphics/surface.h"

namespace {

using zubo::Surface;

// Hand angles of 00:00:00, 01:30:00, 10:10:30 and 23:59:59, as the clock computes them.
struct Time {
    float hour, minute, second;
};
constexpr Time kTimes[] = {{0, 0, 0}, {45, 180, 0}, {305.25f, 63, 180}, {0x1.67feeep+9f, 0x1.67e666p+8f, 354}};

void BM_DrawBuiltInFace(benchmark::State& state) {
    zubo::g_displayProps.ffFormat = zubo::kfDirect | zubo::kfDirect565;
    Surface back(240, 320);
    const Time time = kTimes[state.range(0)];
    for (auto _ : state) {
        zubo::DrawBuiltInFace(back, time.hour, time.minute, time.second);
        benchmark::DoNotOptimize(back.pixels);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawBuiltInFace)->DenseRange(0, 3);

// The hour hand at 01:30 (a long, wide, slanted triangle) and a tick at 3 o'clock.
void BM_FillTriangle(benchmark::State& state) {
    Surface back(240, 320);
    for (auto _ : state) {
        back.FillTriangle(114, 160, 174, 100, 179, 105, 0xFFFF);
        back.FillTriangle(220, 160, 205, 159, 220, 159, 0xFFFF);
        benchmark::DoNotOptimize(back.pixels);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FillTriangle);

// The hub, and a disc of radius 100 clipped at the top.
void BM_FillCircle(benchmark::State& state) {
    Surface back(240, 320);
    for (auto _ : state) {
        back.FillCircle(120, 160, 5, 0xFFE0);
        back.FillCircle(120, 40, 100, 0xFFE0);
        benchmark::DoNotOptimize(back.pixels);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FillCircle);

}  // namespace
