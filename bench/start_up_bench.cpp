// Start-up: from main to the first frame on the screen. In-process, RunDevice runs the headless
// clock with a script that waits for the first redraw and then closes the window; as a process,
// the real binary makes a screenshot of its first frame and exits (exec and library loading included).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/run_program.h"
#include "bench/temporary_device.h"
#include "platform/runtime/runner.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> HeadlessArguments(const zubo::bench::TemporaryDevice& device) {
    return zubo::bench::HeadlessClockArguments("zuboclock", device.Root());
}

std::vector<char*> Pointers(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (std::string& word : words) pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

void BM_StartUpToFirstFrame(benchmark::State& state) {
    const zubo::bench::TemporaryDevice device;
    const fs::path script = device.Root() / "first-frame.txt";
    std::ofstream(script) << "wait redraw\nclose\n";
    int failures = 0;
    for (auto _ : state) {
        std::vector<std::string> words = HeadlessArguments(device);
        words.insert(words.end(), {"--script", script.string()});
        std::vector<char*> argv = Pointers(words);
        failures += zubo::runtime::RunDevice(static_cast<int>(words.size()), argv.data()) != 0;
    }
    if (failures) state.SkipWithError("the clock did not start");
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_StartUpProcessWithScreenshot(benchmark::State& state) {
    const zubo::bench::TemporaryDevice device;
    int failures = 0;
    for (auto _ : state) {
        std::vector<std::string> words = HeadlessArguments(device);
        words.front() = zubo::bench::ClockBinary();
        words.insert(words.end(), {"--screenshot", (device.Root() / "first-frame.bmp").string()});
        failures += !zubo::bench::RunProgram(words);
    }
    if (failures) state.SkipWithError("the zuboclock binary did not run (is it built?)");
}
BENCHMARK(BM_StartUpProcessWithScreenshot)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
