#pragma once
// The device's one voice: what plays, until when in device time, and the counts behind
// sound_statistics.h.
#include <cstdint>
#include <string>
#include <vector>

namespace zubo::device {

struct Speaker {
    std::vector<std::int16_t> samples;  // kept alive while the backend may still read them
    std::wstring soundPath;             // empty for a beep
    std::uint32_t startedAt = 0;
    std::uint32_t durationMs = 0;
    int beeps = 0;
    int sounds = 0;
};

Speaker& TheSpeaker();

// Replaces what plays with mono 16-bit samples lasting durationMs of device time; the host hears
// them unless the device is muted or has no audio.
void PlayOnSpeaker(std::vector<std::int16_t> samples, int sampleRate, std::uint32_t durationMs,
                   std::wstring soundPath);
// Stops what plays.
void StopSpeaker();
// True while the last thing played has not reached its end in device time.
bool SpeakerBusy();

}  // namespace zubo::device
