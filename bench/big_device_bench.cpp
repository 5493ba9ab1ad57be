// Start-up on a device whose "My Documents" holds 100,000 files in 1,000 folders, all of which the
// search for the program file meets before it, beside GNU find looking for the same file in the
// same tree. The start-up's extra time over a small device is what the tree costs the clock.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/run_program.h"
#include "bench/temporary_device.h"

namespace {

// "Album 00" to "Album 19", each with "Part 00" to "Part 49", each with "Photo 000.jpg" to
// "Photo 099.jpg"; they all sort before "ZuboClock", which holds the program file.
void MakeTree(const zubo::bench::TemporaryDevice& device) {
    char folder[64];
    char file[96];
    for (int album = 0; album < 20; ++album) {
        for (int part = 0; part < 50; ++part) {
            std::snprintf(folder, sizeof folder, "My Documents/Album %02d/Part %02d/", album, part);
            for (int photo = 0; photo < 100; ++photo) {
                std::snprintf(file, sizeof file, "%sPhoto %03d.jpg", folder, photo);
                device.MakeFile(file);
            }
        }
    }
}

const zubo::bench::TemporaryDevice& BigDevice() {
    static const zubo::bench::TemporaryDevice device;
    [[maybe_unused]] static const bool made = (MakeTree(device), true);
    return device;
}

void BM_FindProgramFileInBigDevice(benchmark::State& state) {
    const std::string tree = (BigDevice().Root() / "My Documents").string();
    int failures = 0;
    for (auto _ : state) failures += !zubo::bench::RunProgram({"find", tree, "-name", "ZuboClock.exe"});
    if (failures) state.SkipWithError("find did not run");
}
BENCHMARK(BM_FindProgramFileInBigDevice)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartUpProcessBigDevice(benchmark::State& state) {
    const zubo::bench::TemporaryDevice& device = BigDevice();
    int failures = 0;
    for (auto _ : state) {
        std::vector<std::string> words = zubo::bench::HeadlessClockArguments(zubo::bench::ClockBinary(), device.Root());
        words.insert(words.end(), {"--screenshot", (device.Root() / "first-frame.bmp").string()});
        failures += !zubo::bench::RunProgram(words);
    }
    if (failures) state.SkipWithError("the zuboclock binary did not run (is it built?)");
}
BENCHMARK(BM_StartUpProcessBigDevice)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
