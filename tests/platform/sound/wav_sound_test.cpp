/*
 * Checks how ParseWav turns the bytes of a WAV file into mono 16-bit samples with a rate and a
 * duration, and which bytes it refuses. The files are built in memory by WavBytes, some are then
 * damaged at fixed offsets, and Parse hands them on as a span. No device or host backend takes
 * part.
 */
#include "platform/sound/wav_sound.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/platform/sound/wav_bytes.h"

namespace zubo::device {
namespace {

// The bytes of a literal, NULs included.
template <std::size_t N>
std::string Bytes(const char (&literal)[N]) {
    // N counts the literal's closing NUL, hence N - 1. Without the length, the string would end at
    // the first NUL byte in the data.
    return std::string(literal, N - 1);
}

std::optional<WavSound> Parse(const std::string& bytes) {
    // The span only views the string, so bytes has to live until ParseWav returns.
    return ParseWav(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

TEST(WavSoundTest, PcmLayoutsBecomeMonoSixteenBitSamples) {
    struct Case {
        WavLayout layout;
        std::string data;
        // 8-bit samples are unsigned around 0x80: 0xFF gives (255 - 128) * 256 = 32512. Stereo
        // frames are averaged, with halves cut towards zero: (-32768 - 1) / 2 gives -16384. The
        // pair 32767 and 32767 needs a sum wider than 16 bits.
        std::vector<std::int16_t> samples;
        // Part of a millisecond counts as a whole one: two samples at 8000 Hz last 0.25 ms and
        // give 1.
        std::uint32_t durationMs;
    } const cases[] = {
        {{1, 1, 8000, 8}, "\x80\xFF", {0, 32512}, 1},
        {{1, 1, 8000, 8}, Bytes("\x00"), {-32768}, 1},
        {{1, 1, 1000, 16}, Bytes("\x01\x00\xFF\xFF\x00\x80"), {1, -1, -32768}, 3},
        {{1, 2, 8000, 8}, "\xFF\xC0", {24448}, 1},
        {{1, 2, 4000, 16}, Bytes("\x10\x00\x30\x00\xFF\x7F\xFF\x7F"), {32, 32767}, 1},
        {{1, 2, 4000, 16}, Bytes("\x00\x80\xFF\xFF"), {-16384}, 1},
        // A frame cut short at the end is dropped.
        {{1, 2, 2000, 16}, Bytes("\x02\x00\x04\x00\x09"), {3}, 1},
        {{1, 1, 8000, 8}, std::string(8000, '\x80'), std::vector<std::int16_t>(8000, 0), 1000},
        {{1, 1, 8000, 8}, "", {}, 0},
    };
    for (const Case& c : cases) {
        const std::optional<WavSound> sound = Parse(WavBytes(c.layout, c.data));
        ASSERT_TRUE(sound) << c.data.size();
        EXPECT_EQ(sound->samples, c.samples);
        EXPECT_EQ(sound->sampleRate, c.layout.sampleRate);
        EXPECT_EQ(sound->durationMs, c.durationMs);
    }
}

TEST(WavSoundTest, AnythingButPlainPcmIsRefused) {
    const std::string pcm = WavBytes({1, 1, 8000, 8}, "\x80\x80");
    // The sizes in the header still count the byte that is removed here.
    std::string cutShort = pcm;
    cutShort.pop_back();
    std::string notWave = pcm;
    notWave.replace(8, 4, "AVI ");
    // The RIFF size 14 is 4 for "WAVE", 8 for the chunk header and 2 for the data.
    const std::string noFormat = "RIFF" + LittleEndian(14, 4) + "WAVE" + "data" + LittleEndian(2, 4) + "\x80\x80";
    std::string badAlign = pcm;
    // Offset 32 is the low byte of the block align, which is 1 for mono 8-bit, so 2 contradicts
    // the other fields.
    badAlign[32] = 2;
    const std::string cases[] = {
        WavBytes({3, 1, 8000, 8}, "\x80\x80"),  WavBytes({1, 1, 8000, 24}, "\x80\x80\x80"),
        WavBytes({1, 3, 8000, 8}, "\x80\x80\x80"), WavBytes({1, 1, 0, 8}, "\x80"),
        WavBytes({1, 0, 8000, 8}, ""), cutShort, notWave, noFormat, badAlign, "RIFF", "",
        // Encodings that SDL's loader decodes but that are not plain PCM: A-law, mu-law, IMA ADPCM,
        // float, 32-bit.
        WavBytes({6, 1, 8000, 8}, "\x80\x80"), WavBytes({7, 1, 8000, 8}, "\x80\x80"),
        WavBytes({0x11, 1, 8000, 4}, std::string(256, '\0')), WavBytes({3, 1, 8000, 32}, std::string(8, '\0')),
        WavBytes({1, 1, 8000, 32}, std::string(8, '\0')),
    };
    for (const std::string& bytes : cases) EXPECT_FALSE(Parse(bytes)) << bytes.size();
}

TEST(WavSoundTest, OtherChunksArePassedOverOnEvenOffsets) {
    const std::string plain = WavBytes({1, 1, 8000, 8}, "\x90");
    // An odd-sized "LIST" chunk and its pad byte before "fmt ".
    const std::string extra = "LIST" + LittleEndian(3, 4) + "abc" + '\0';
    // The first 12 bytes of plain are "RIFF", the size and "WAVE", which are written anew around
    // the extra chunk. Its size says 3 without the pad byte, so a reader that skipped just 3 would
    // look for "fmt " one byte early.
    const std::string body = "WAVE" + extra + plain.substr(12);
    const std::optional<WavSound> sound = Parse("RIFF" + LittleEndian(body.size(), 4) + body);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->samples, std::vector<std::int16_t>{4096});
}

}  // namespace
}  // namespace zubo::device
