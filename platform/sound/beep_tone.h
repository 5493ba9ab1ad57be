#pragma once
// The samples of the device's beep.
#include <cstdint>
#include <vector>

namespace zubo::device {

constexpr int kBeepSampleRate = 22050;
constexpr int kBeepFrequency = 880;
constexpr std::uint32_t kBeepDurationMs = 100;

// kBeepDurationMs of a kBeepFrequency sine at kBeepSampleRate, faded in and out so it starts and
// ends without a click.
std::vector<std::int16_t> BeepTone();

}  // namespace zubo::device
