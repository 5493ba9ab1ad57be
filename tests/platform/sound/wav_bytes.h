#pragma once
// The bytes of small WAV files for tests.
#include <cstdint>
#include <string>

namespace zubo::device {

struct WavLayout {
    int format = 1;  // 1 is PCM
    int channels = 1;
    int sampleRate = 8000;
    int bitsPerSample = 8;
};

inline std::string LittleEndian(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
    return out;
}

// A RIFF WAVE file with one "fmt " chunk for the layout and one "data" chunk holding data.
inline std::string WavBytes(const WavLayout& layout, const std::string& data) {
    const int blockAlign = layout.channels * layout.bitsPerSample / 8;
    const std::string format = "fmt " + LittleEndian(16, 4) + LittleEndian(layout.format, 2) +
                               LittleEndian(layout.channels, 2) + LittleEndian(layout.sampleRate, 4) +
                               LittleEndian(layout.sampleRate * blockAlign, 4) + LittleEndian(blockAlign, 2) +
                               LittleEndian(layout.bitsPerSample, 2);
    const std::string body = "WAVE" + format + "data" + LittleEndian(data.size(), 4) + data;
    return "RIFF" + LittleEndian(body.size(), 4) + body;
}

// A mono 8-bit file at 8000 Hz of silence lasting milliseconds.
inline std::string SilentWav(int milliseconds) {
    return WavBytes(WavLayout{}, std::string(static_cast<std::size_t>(milliseconds * 8), '\x80'));
}

}  // namespace zubo::device
