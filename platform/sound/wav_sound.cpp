#include "platform/sound/wav_sound.h"

#include <cstring>

namespace zubo::device {

namespace {

constexpr std::uint16_t kPcm = 1;

struct PcmFormat {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
};

std::uint32_t Read16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8);
}

std::uint32_t Read32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return Read16(bytes, at) | Read16(bytes, at + 2) << 16;
}

bool HasId(std::span<const std::uint8_t> bytes, std::size_t at, const char* id) {
    return std::memcmp(bytes.data() + at, id, 4) == 0;
}

std::optional<PcmFormat> ParseFormat(std::span<const std::uint8_t> chunk) {
    if (chunk.size() < 16 || Read16(chunk, 0) != kPcm) return std::nullopt;
    const PcmFormat format{static_cast<int>(Read16(chunk, 2)), static_cast<int>(Read32(chunk, 4)),
                           static_cast<int>(Read16(chunk, 14))};
    const bool channelsOk = format.channels == 1 || format.channels == 2;
    const bool bitsOk = format.bitsPerSample == 8 || format.bitsPerSample == 16;
    const bool alignOk = Read16(chunk, 12) == static_cast<std::uint32_t>(format.channels * format.bitsPerSample / 8);
    if (!channelsOk || !bitsOk || !alignOk || format.sampleRate <= 0) return std::nullopt;
    return format;
}

// One channel's sample as a signed 16-bit value: 8-bit samples are unsigned around 128.
int SampleAt(std::span<const std::uint8_t> data, std::size_t at, int bitsPerSample) {
    if (bitsPerSample == 8) return (data[at] - 128) * 256;
    return static_cast<std::int16_t>(Read16(data, at));
}

WavSound MixToMono(const PcmFormat& format, std::span<const std::uint8_t> data) {
    const std::size_t sampleBytes = static_cast<std::size_t>(format.bitsPerSample / 8);
    const std::size_t frameBytes = sampleBytes * static_cast<std::size_t>(format.channels);
    const std::size_t frames = data.size() / frameBytes;
    WavSound sound;
    sound.sampleRate = format.sampleRate;
    sound.samples.resize(frames);
    for (std::size_t frame = 0; frame < frames; ++frame) {
        int sum = 0;
        for (int channel = 0; channel < format.channels; ++channel) {
            sum += SampleAt(data, frame * frameBytes + static_cast<std::size_t>(channel) * sampleBytes, format.bitsPerSample);
        }
        sound.samples[frame] = static_cast<std::int16_t>(sum / format.channels);
    }
    const std::uint64_t rate = static_cast<std::uint64_t>(format.sampleRate);
    sound.durationMs = static_cast<std::uint32_t>((frames * std::uint64_t{1000} + rate - 1) / rate);
    return sound;
}

}  // namespace

std::optional<WavSound> ParseWav(std::span<const std::uint8_t> file) {
    if (file.size() < 12 || !HasId(file, 0, "RIFF") || !HasId(file, 8, "WAVE")) return std::nullopt;
    std::optional<PcmFormat> format;
    std::optional<std::span<const std::uint8_t>> data;
    for (std::size_t at = 12; at + 8 <= file.size();) {
        const std::size_t size = Read32(file, at + 4);
        const std::size_t body = at + 8;
        if (size > file.size() - body) return std::nullopt;
        const std::span<const std::uint8_t> chunk = file.subspan(body, size);
        if (HasId(file, at, "fmt ")) {
            format = ParseFormat(chunk);
            if (!format) return std::nullopt;
        } else if (HasId(file, at, "data")) {
            data = chunk;
        }
        // Chunks start on even offsets.
        at = body + size + (size & 1);
    }
    if (!format || !data) return std::nullopt;
    return MixToMono(*format, *data);
}

}  // namespace zubo::device
