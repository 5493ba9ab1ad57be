// Hostile skin-choice files: the real clock starts on a device whose "ZuboClockData" holds the
// fuzzed text, reads it as it always does, steps to the skin it names and writes its choice back
// when it closes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "clock/clock_app.h"
#include "fuzz/fuzz_device.h"

namespace {

using zubo::fuzz::Require;

constexpr const char* kChoice = "My Documents/ZuboClock/skins/ZuboClockData";
constexpr int kSkins = 2;

// The program file and two skin folders without files: each loads as a skin the clock cannot draw.
const zubo::fuzz::FuzzDevice& Device() {
    static const zubo::fuzz::FuzzDevice device;
    static const bool made = [] {
        const std::uint8_t program[] = {'x'};
        device.Write("My Documents/ZuboClock/ZuboClock.exe", program, sizeof program);
        device.Write("My Documents/ZuboClock/skins/Classic/.keep", nullptr, 0);
        device.Write("My Documents/ZuboClock/skins/Midnight/.keep", nullptr, 0);
        return true;
    }();
    (void)made;
    return device;
}

std::string ReadHost(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const zubo::fuzz::FuzzDevice& device = Device();
    device.Write(kChoice, data, size);
    int chosen = 0;
    {
        const std::unique_ptr<zubo::ClockApp> clock = zubo::fuzz::StartClock();
        Require(clock->skinsEnabled == 1 && clock->skinList.count == kSkins, "the file's presence turns the skins on");
        chosen = clock->skinIndex;
        Require(std::abs(chosen) <= kSkins, "the index read lies on the ring, or is one of its negative remainders");
    }
    Require(ReadHost(device.Host(kChoice)) == std::to_string(chosen), "the clock writes back the index it used");
    return 0;
}
