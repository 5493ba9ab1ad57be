// Start-up: from main to the first frame on the screen. In-process, RunDevice runs the headless
// clock with a script that waits for the first redraw and then closes the window; as a process,
// the real binary makes a screenshot of its first frame and exits (exec and library loading included).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/temporary_device.h"
#include "platform/runtime/runner.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The same arguments every run: a fixed time of day, the built-in face, no sound.
std::vector<std::string> HeadlessArguments(const zubo::bench::TemporaryDevice& device) {
    return {"zuboclock", "--headless", "--mute", "--time", "10:10:30", "--device", device.Root().string()};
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

// The zuboclock binary of this build: one folder above this benchmark's own.
std::string ClockBinary() {
    std::error_code error;
    return (fs::read_symlink("/proc/self/exe", error).parent_path().parent_path() / "zuboclock").string();
}

void BM_StartUpProcessWithScreenshot(benchmark::State& state) {
    const zubo::bench::TemporaryDevice device;
    const std::string program = ClockBinary();
    int failures = 0;
    for (auto _ : state) {
        std::vector<std::string> words = HeadlessArguments(device);
        words.front() = program;
        words.insert(words.end(), {"--screenshot", (device.Root() / "first-frame.bmp").string()});
        std::vector<char*> argv = Pointers(words);
        pid_t pid = -1;
        int status = -1;
        if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0 || waitpid(pid, &status, 0) != pid ||
            !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            ++failures;
        }
    }
    if (failures) state.SkipWithError("the zuboclock binary did not run (is it built?)");
}
BENCHMARK(BM_StartUpProcessWithScreenshot)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
