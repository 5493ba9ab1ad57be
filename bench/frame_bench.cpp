// A frame of the clock in which the second has not changed: one key poll, three name look-ups and
// GetLocalTime, through the real ClockApp on a headless device whose virtual time stands still.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/temporary_device.h"
#include "clock/clock_app.h"
#include "platform/api/local_time.h"

namespace {

bool SameSecond(const zubo::SYSTEMTIME& a, const zubo::SYSTEMTIME& b) {
    return a.wHour == b.wHour && a.wMinute == b.wMinute && a.wSecond == b.wSecond;
}

void BM_FrameWithoutRedraw(benchmark::State& state) {
    const zubo::bench::TemporaryDevice device;
    device.UseHeadless(false);
    const auto instance = reinterpret_cast<zubo::HINSTANCE>(std::uintptr_t{0x10000});
    const auto clock = std::make_unique<zubo::ClockApp>(instance, zubo::SW_SHOW);
    clock->OnFrame();  // the first frame always redraws
    zubo::SYSTEMTIME before{};
    zubo::GetLocalTime(&before);
    for (auto _ : state) {
        benchmark::DoNotOptimize(clock->OnFrame());
        benchmark::ClobberMemory();
    }
    zubo::SYSTEMTIME after{};
    zubo::GetLocalTime(&after);
    // Nothing here lets virtual time pass, so the second must still be the one last drawn.
    if (!SameSecond(before, after) || clock->lastSecond != before.wSecond) state.SkipWithError("a frame redrew");
}
BENCHMARK(BM_FrameWithoutRedraw);

}  // namespace
