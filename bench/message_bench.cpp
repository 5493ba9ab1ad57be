// One pass of the main loop that finds the message queue empty, with --busy: no wait for host events.
#include <benchmark/benchmark.h>

#include "bench/temporary_device.h"
#include "platform/api/window.h"

namespace {

void BM_PeekMessageEmptyBusy(benchmark::State& state) {
    const zubo::bench::TemporaryDevice device;
    device.UseHeadless(true);
    zubo::MSG message{};
    while (zubo::PeekMessageW(&message, nullptr, 0, 0, zubo::PM_REMOVE)) {
    }
    int found = 0;
    for (auto _ : state) {
        found += zubo::PeekMessageW(&message, nullptr, 0, 0, zubo::PM_REMOVE);
        benchmark::DoNotOptimize(message);
    }
    zubo::device::CurrentSettings().busy = false;
    if (found != 0) state.SkipWithError("the queue was not empty");
}
BENCHMARK(BM_PeekMessageEmptyBusy);

}  // namespace
