#include "platform/sound/wav_sound.h"

#include <SDL.h>

#include <climits>
#include <cstring>
#include <memory>

namespace zubo::device {

namespace {

constexpr std::uint32_t kPcm = 1;

struct FreeWav {
    void operator()(Uint8* buffer) const { SDL_FreeWAV(buffer); }
};

bool SetLoaderHints();
bool IsWholePcmWave(std::span<const std::uint8_t> file);
WavSound MixToMono(const SDL_AudioSpec& spec, std::span<const std::uint8_t> data);

}  // namespace

std::optional<WavSound> ParseWav(std::span<const std::uint8_t> file) {
    if (!IsWholePcmWave(file) || file.size() > INT_MAX) return std::nullopt;
    [[maybe_unused]] static const bool hinted = SetLoaderHints();
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    SDL_RWops* source = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    if (!source || !SDL_LoadWAV_RW(source, 1, &spec, &buffer, &length)) return std::nullopt;
    const std::unique_ptr<Uint8, FreeWav> samples(buffer);
    const bool sampleOk = spec.format == AUDIO_U8 || spec.format == AUDIO_S16LSB;
    if (!sampleOk || (spec.channels != 1 && spec.channels != 2) || spec.freq <= 0) return std::nullopt;
    return MixToMono(spec, std::span<const std::uint8_t>(buffer, length));
}

namespace {

std::uint32_t Read16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8);
}

std::uint32_t Read32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return Read16(bytes, at) | Read16(bytes, at + 2) << 16;
}

bool HasId(std::span<const std::uint8_t> bytes, std::size_t at, const char* id) {
    return std::memcmp(bytes.data() + at, id, 4) == 0;
}

// The same reading whatever the user's SDL_WAVE_* settings: chunks up to the end of the file,
// whatever the RIFF header claims, and an incomplete last frame dropped.
bool SetLoaderHints() {
    SDL_SetHintWithPriority(SDL_HINT_WAVE_RIFF_CHUNK_SIZE, "maximum", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_WAVE_TRUNCATION, "dropframes", SDL_HINT_OVERRIDE);
    return true;
}

// What SDL's loader lets through and the device does not: a chunk cut short by the end of the
// file, and samples that are not plain PCM (SDL also decodes ADPCM, A-law and mu-law).
bool IsWholePcmWave(std::span<const std::uint8_t> file) {
    if (file.size() < 12 || !HasId(file, 0, "RIFF") || !HasId(file, 8, "WAVE")) return false;
    for (std::size_t at = 12; at + 8 <= file.size();) {
        const std::size_t size = Read32(file, at + 4);
        const std::size_t body = at + 8;
        if (size > file.size() - body) return false;
        if (HasId(file, at, "fmt ") && (size < 2 || Read16(file, body) != kPcm)) return false;
        // Chunks start on even offsets.
        at = body + size + (size & 1);
    }
    return true;
}

// One channel's sample as a signed 16-bit value: 8-bit samples are unsigned around 128.
int SampleAt(std::span<const std::uint8_t> data, std::size_t at, bool eightBits) {
    if (eightBits) return (data[at] - 128) * 256;
    return static_cast<std::int16_t>(Read16(data, at));
}

WavSound MixToMono(const SDL_AudioSpec& spec, std::span<const std::uint8_t> data) {
    const bool eightBits = spec.format == AUDIO_U8;
    const std::size_t sampleBytes = eightBits ? 1 : 2;
    const std::size_t frameBytes = sampleBytes * spec.channels;
    const std::size_t frames = data.size() / frameBytes;
    WavSound sound;
    sound.sampleRate = spec.freq;
    sound.samples.resize(frames);
    for (std::size_t frame = 0; frame < frames; ++frame) {
        int sum = 0;
        for (std::size_t channel = 0; channel < spec.channels; ++channel) {
            sum += SampleAt(data, frame * frameBytes + channel * sampleBytes, eightBits);
        }
        sound.samples[frame] = static_cast<std::int16_t>(sum / spec.channels);
    }
    const std::uint64_t rate = static_cast<std::uint64_t>(spec.freq);
    sound.durationMs = static_cast<std::uint32_t>((frames * std::uint64_t{1000} + rate - 1) / rate);
    return sound;
}

}  // namespace

}  // namespace zubo::device
