// The start-up search for the program file over a "My Documents" tree of 10,000 entries, with the
// file as the very last entry the depth-first search meets, so that every entry is visited.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "bench/temporary_device.h"
#include "clock/find_folder_of.h"

namespace {

// 90 files, then 10 folders of 10 folders of 98 files each: 90 + 10 + 100 + 9,800 entries. The
// fillers are named by digits, which come before letters whatever the listing's letter case order.
void MakeTree(const zubo::bench::TemporaryDevice& device) {
    std::filesystem::remove_all(device.Root() / "My Documents");
    const auto number = [](int n) { return std::string(1, char('0' + n / 10)) + char('0' + n % 10); };
    for (int f = 0; f < 90; ++f) device.MakeFile("My Documents/" + number(f));
    for (int d = 0; d < 10; ++d) {
        for (int e = 0; e < 10; ++e) {
            const std::string folder = "My Documents/d" + std::to_string(d) + "/e" + std::to_string(e) + "/";
            const bool last = d == 9 && e == 9;
            for (int f = 0; f < (last ? 97 : 98); ++f) device.MakeFile(folder + number(f));
            if (last) device.MakeFile(folder + "ZuboClock.exe");
        }
    }
}

const zubo::bench::TemporaryDevice& TenThousandEntries() {
    static const zubo::bench::TemporaryDevice device;
    [[maybe_unused]] static const bool made = (MakeTree(device), true);
    return device;
}

void BM_FindFolderOf10000Entries(benchmark::State& state) {
    const zubo::bench::TemporaryDevice& device = TenThousandEntries();
    device.UseHeadless(false);
    bool right = true;
    for (auto _ : state) {
        const std::unique_ptr<char[]> folder(zubo::FindFolderOf("My Documents", "ZuboClock.exe"));
        right = right && folder && std::strcmp(folder.get(), "My Documents\\d9\\e9") == 0;
        benchmark::DoNotOptimize(folder.get());
    }
    if (!right) state.SkipWithError("the search did not find the file in d9\\e9");
}
BENCHMARK(BM_FindFolderOf10000Entries)->Unit(benchmark::kMillisecond);

}  // namespace
