#pragma once
// PCM WAV files as the device's speaker plays them.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace zubo::device {

struct WavSound {
    std::vector<std::int16_t> samples;  // mono, 16-bit: stereo frames averaged, 8-bit widened
    int sampleRate = 0;
    std::uint32_t durationMs = 0;       // whole milliseconds, rounded up
};

// The sound of a RIFF WAVE file with PCM samples of 8 or 16 bits in one or two channels, read by
// SDL's WAV loader; empty for any other format or a file cut short.
std::optional<WavSound> ParseWav(std::span<const std::uint8_t> file);

}  // namespace zubo::device
