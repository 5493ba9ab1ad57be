/*
 * Checks that beeps and wave sounds reach the active host backend, are counted, and last for their
 * duration in device time. The fixture installs a copy of the headless backend whose play and stop
 * callbacks write to one static record, which the tests then read. Virtual time lets PassTime move
 * the clock by exact steps, so the end of a sound can be tested to the millisecond. Backend, mute
 * setting and playing sound outlive a test, so TearDown puts them back.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/api/sound.h"
#include "platform/core/device.h"
#include "platform/host/backend.h"
#include "platform/host/headless/headless_backend.h"
#include "platform/sound/beep_tone.h"
#include "platform/sound/sound_statistics.h"
#include "tests/platform/files/device_tree.h"
#include "tests/platform/sound/wav_bytes.h"

namespace zubo::device {
namespace {

// A host with an audio device: the headless backend, except that it keeps what it is asked to play.
struct HeardAudio {
    std::vector<std::int16_t> samples;
    int sampleRate = 0;
    int plays = 0;
    int stops = 0;
};

// The backend's callbacks capture nothing, so they reach the record through this function.
HeardAudio& Heard() {
    static HeardAudio heard;
    return heard;
}

host::Backend AudibleBackend() {
    host::Backend backend = host::HeadlessBackend();
    backend.name = "audible";
    backend.playSamples = [](void*, const std::int16_t* samples, std::size_t count, int sampleRate) {
        // The samples are copied, so tests can read them after the caller's buffer is gone. A
        // later sound replaces them, while plays keeps counting.
        Heard().samples.assign(samples, samples + count);
        Heard().sampleRate = sampleRate;
        ++Heard().plays;
        return true;
    };
    backend.stopSamples = [](void*) { ++Heard().stops; };
    return backend;
}

class SpeakerTest : public DeviceTree {
protected:
    void SetUp() override {
        DeviceTree::SetUp();
        UseVirtualTime(true);
        // The record is static, so without this the counts of one test would carry over into the
        // next.
        Heard() = HeardAudio{};
        host::SetActiveBackend(audible_);
    }
    void TearDown() override {
        // Ends a sound that a test left playing, before the backend changes, so that the next test
        // does not start with one.
        PlaySoundW(nullptr, nullptr, 0);
        host::SetActiveBackend(host::HeadlessBackend());
        CurrentSettings().mute = false;
        DeviceTree::TearDown();
    }
    void MakeBinaryFile(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the file is complete when a
        // test plays it.
        std::ofstream(root_ / name, std::ios::binary) << bytes;
    }

    const host::Backend audible_ = AudibleBackend();
};

TEST_F(SpeakerTest, BeepIsAShortToneAndCounted) {
    // The fixture does not reset this count, so tests compare it with its value beforehand.
    const int beeps = BeepCount();
    EXPECT_EQ(MessageBeep(0xFFFFFFFF), TRUE);
    EXPECT_EQ(BeepCount(), beeps + 1);
    ASSERT_EQ(Heard().plays, 1);
    EXPECT_EQ(Heard().sampleRate, kBeepSampleRate);
    ASSERT_EQ(Heard().samples.size(), static_cast<std::size_t>(kBeepSampleRate / 10));
    EXPECT_EQ(Heard().samples.front(), 0);
    EXPECT_EQ(Heard().samples.back(), 0);
    int crossings = 0;
    for (std::size_t i = 1; i < Heard().samples.size(); ++i) {
        // Zero counts as not negative, so a sample that lands exactly on zero does not make one
        // crossing count twice.
        if ((Heard().samples[i - 1] < 0) != (Heard().samples[i] < 0)) ++crossings;
    }
    // 880 Hz for 100 ms crosses zero twice a period.
    EXPECT_NEAR(crossings, 176, 2);
}

TEST_F(SpeakerTest, MutedBeepsAndSoundsAreCountedAndTimedButNotHeard) {
    CurrentSettings().mute = true;
    MakeBinaryFile("a.wav", SilentWav(300));
    const int beeps = BeepCount();
    const int sounds = SoundsPlayedCount();
    MessageBeep(MB_OK);
    EXPECT_EQ(PlaySoundW(L"a.wav", nullptr, SND_FILENAME | SND_ASYNC), TRUE);
    EXPECT_EQ(Heard().plays, 0);
    EXPECT_EQ(BeepCount(), beeps + 1);
    EXPECT_EQ(SoundsPlayedCount(), sounds + 1);
    // SND_NOSTOP refuses while another sound plays, so FALSE shows that the muted sound still
    // takes up its 300 ms.
    EXPECT_EQ(PlaySoundW(L"a.wav", nullptr, SND_FILENAME | SND_ASYNC | SND_NOSTOP), FALSE);
}

TEST_F(SpeakerTest, SoundsPlayForTheirDurationInDeviceTime) {
    // A stereo 16-bit frame is 4 bytes, so 4 + 396 bytes make 100 frames, or 100 ms at 1000 Hz.
    // The first frame holds 16 and 48, which average to the 32 expected below. The explicit length
    // 4 keeps the NUL bytes of the literal.
    MakeBinaryFile("a.wav", WavBytes({1, 2, 1000, 16}, std::string("\x10\x00\x30\x00", 4) + std::string(396, '\0')));
    ASSERT_EQ(PlaySoundW(L"a.wav", nullptr, SND_FILENAME | SND_ASYNC), TRUE);
    ASSERT_EQ(Heard().samples.size(), 100u);
    EXPECT_EQ(Heard().samples[0], 32);
    EXPECT_EQ(Heard().sampleRate, 1000);
    // At 99 of 100 ms the sound still plays; the next millisecond ends it.
    PassTime(99);
    EXPECT_TRUE(IsSoundPlaying());
    EXPECT_EQ(PlaySoundW(L"a.wav", nullptr, SND_FILENAME | SND_ASYNC | SND_NOSTOP), FALSE);
    PassTime(1);
    EXPECT_FALSE(IsSoundPlaying());
    EXPECT_EQ(PlaySoundW(L"a.wav", nullptr, SND_FILENAME | SND_ASYNC | SND_NOSTOP), TRUE);
    EXPECT_EQ(Heard().plays, 2);
}

TEST_F(SpeakerTest, SynchronousSoundsReturnWhenTheyHaveEnded) {
    MakeBinaryFile("a.wav", SilentWav(250));
    const std::uint32_t start = Milliseconds();
    EXPECT_EQ(PlaySoundW(L"a.wav", nullptr, SND_FILENAME | SND_SYNC), TRUE);
    // The call itself moves virtual time on, so the difference is exactly the length of the file.
    EXPECT_EQ(Milliseconds() - start, 250u);
    EXPECT_FALSE(IsSoundPlaying());
}

TEST_F(SpeakerTest, ANullSoundOrABeepEndsWhatPlays) {
    MakeBinaryFile("a.wav", SilentWav(300));
    ASSERT_EQ(PlaySoundW(L"a.wav", nullptr, SND_FILENAME | SND_ASYNC), TRUE);
    EXPECT_EQ(PlaySoundW(nullptr, nullptr, 0), TRUE);
    EXPECT_FALSE(IsSoundPlaying());
    EXPECT_GE(Heard().stops, 1);
    ASSERT_EQ(PlaySoundW(L"a.wav", nullptr, SND_FILENAME | SND_ASYNC), TRUE);
    MessageBeep(MB_OK);
    EXPECT_FALSE(IsSoundPlaying());
    // TRUE despite SND_NOSTOP: the beep ended the sound and does not itself count as a playing
    // one.
    EXPECT_EQ(PlaySoundW(L"a.wav", nullptr, SND_FILENAME | SND_ASYNC | SND_NOSTOP), TRUE);
}

TEST_F(SpeakerTest, FilesThatAreNoPlayableSoundLeaveWhatPlays) {
    MakeBinaryFile("a.wav", SilentWav(300));
    MakeBinaryFile("float.wav", WavBytes({3, 1, 8000, 8}, "\x80"));
    MakeFolder("folder.wav");
    ASSERT_EQ(PlaySoundW(L"a.wav", nullptr, SND_FILENAME | SND_ASYNC), TRUE);
    // Each path has to be refused before the current sound is touched, so a.wav stays the playing
    // path and plays stays at 1.
    for (const wchar_t* path : {L"float.wav", L"folder.wav", L"missing.wav", L""}) {
        EXPECT_EQ(PlaySoundW(path, nullptr, SND_FILENAME | SND_ASYNC), FALSE);
    }
    EXPECT_EQ(PlayingSoundPath(), L"a.wav");
    EXPECT_EQ(Heard().plays, 1);
}

TEST_F(SpeakerTest, HeadlessSoundsAreSilentButTimed) {
    host::SetActiveBackend(host::HeadlessBackend());
    MakeBinaryFile("a.wav", SilentWav(300));
    EXPECT_EQ(PlaySoundW(L"a.wav", nullptr, SND_FILENAME | SND_ASYNC), TRUE);
    PassTime(299);
    // One of the 300 ms is left, so the sound still holds the device although nothing was audible.
    EXPECT_EQ(PlaySoundW(L"a.wav", nullptr, SND_FILENAME | SND_ASYNC | SND_NOSTOP), FALSE);
    EXPECT_EQ(MessageBeep(MB_OK), TRUE);
}

}  // namespace
}  // namespace zubo::device
