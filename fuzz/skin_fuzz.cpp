// Hostile skin folders: a fuzzed Main.bmp and Sprites.bmp loaded by the real clock's StepSkin and
// LoadSkin, then drawn by DrawSkinnedFace at a fuzzed time of day.
//
// Input: the length of Main.bmp (4 bytes, little-endian), the hour, minute and second (3 bytes),
// then Main.bmp and Sprites.bmp.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "clock/clock_app.h"
#include "clock/hand_angles.h"
#include "fuzz/fuzz_device.h"

namespace {

using zubo::fuzz::Require;

constexpr std::size_t kHeaderSize = 7;
constexpr const char* kSkin = "My Documents/ZuboClock/skins/Fuzzed/";

// The clock on a headless device whose skins folder holds one skin, the one being fuzzed, and a
// skin choice that selects it.
zubo::ClockApp& Clock(const zubo::fuzz::FuzzDevice& device) {
    static std::unique_ptr<zubo::ClockApp> clock = [&device] {
        const std::uint8_t program[] = {'x'};
        device.Write("My Documents/ZuboClock/ZuboClock.exe", program, sizeof program);
        const std::uint8_t choice[] = {'1'};
        device.Write("My Documents/ZuboClock/skins/ZuboClockData", choice, sizeof choice);
        device.Write(std::string(kSkin) + "Main.bmp", nullptr, 0);
        device.Write(std::string(kSkin) + "Sprites.bmp", nullptr, 0);
        return zubo::fuzz::StartClock();
    }();
    return *clock;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const zubo::fuzz::FuzzDevice device;
    zubo::ClockApp& clock = Clock(device);
    if (size < kHeaderSize) return 0;
    const std::size_t rest = size - kHeaderSize;
    const std::size_t mainSize = std::min<std::size_t>(
        rest, data[0] | data[1] << 8 | data[2] << 16 | static_cast<std::size_t>(data[3]) << 24);
    if (zubo::fuzz::IsCostlyBmp(data + kHeaderSize, mainSize) ||
        zubo::fuzz::IsCostlyBmp(data + kHeaderSize + mainSize, rest - mainSize)) {
        return 0;
    }
    device.Write(std::string(kSkin) + "Main.bmp", data + kHeaderSize, mainSize);
    device.Write(std::string(kSkin) + "Sprites.bmp", data + kHeaderSize + mainSize, rest - mainSize);
    clock.StepSkin(0);
    Require(clock.skinIndex == 1 && clock.background != nullptr, "the one skin is selected and loaded");
    const zubo::HandAngles angles = zubo::ComputeHandAngles(data[4] % 24, data[5] % 60, data[6] % 60);
    clock.DrawSkinnedFace(clock.backBuffer, angles.hour, angles.minute, angles.second);
    return 0;
}
