// The yardsticks every other benchmark is compared with: clearing and copying one 240 x 320 screen.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

// Times a bare memset and a bare memcpy over heap buffers of one screen at two bytes a pixel, and
// reports throughput beside the time.
constexpr std::size_t kScreenBytes = 240 * 320 * 2;  // 153,600

void BM_MemsetScreen(benchmark::State& state) {
    std::vector<unsigned char> screen(kScreenBytes);
    for (auto _ : state) {
        std::memset(screen.data(), 0, kScreenBytes);
        // Nothing reads the buffer afterwards, so without this pair the compiler could drop the
        // memset as a dead store.
        benchmark::DoNotOptimize(screen.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kScreenBytes);
}
BENCHMARK(BM_MemsetScreen);

void BM_MemcpyScreen(benchmark::State& state) {
    const std::vector<unsigned char> source(kScreenBytes, 0x5A);
    // Zero-filled here, so the first touch of its memory falls outside the timed loop.
    std::vector<unsigned char> screen(kScreenBytes);
    for (auto _ : state) {
        std::memcpy(screen.data(), source.data(), kScreenBytes);
        benchmark::DoNotOptimize(screen.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kScreenBytes);
}
BENCHMARK(BM_MemcpyScreen);

}  // namespace
