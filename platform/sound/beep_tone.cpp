/*
 * Computes the beep as a sine wave whose loudness ramps up at the start and down at the end.
 */
#include "platform/sound/beep_tone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zubo::device {

std::vector<std::int16_t> BeepTone() {
    constexpr int kCount = kBeepSampleRate * static_cast<int>(kBeepDurationMs) / 1000;
    constexpr int kFade = kBeepSampleRate / 200;
    constexpr double kAmplitude = 0.3 * 32767.0;
    std::vector<std::int16_t> samples(kCount);
    for (int i = 0; i < kCount; ++i) {
        // The smallest value wins: a rise over the first 110 samples (22050 / 200), then full
        // level, then a fall to 0 at the last sample.
        const double envelope = std::min({1.0, static_cast<double>(i) / kFade, static_cast<double>(kCount - 1 - i) / kFade});
        const double phase = 2.0 * std::numbers::pi * kBeepFrequency * i / kBeepSampleRate;
        samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::lround(kAmplitude * envelope * std::sin(phase)));
    }
    return samples;
}

}  // namespace zubo::device
