/*
 * Keeps the one thing the device is playing and passes its samples to the host. Whether it still
 * plays is worked out from its start and duration on the device clock, not asked of the host.
 * Starting and stopping overwrite the same shared state that the queries read.
 */
#include "platform/sound/speaker.h"

#include "platform/core/device.h"
#include "platform/core/device_object.h"
#include "platform/host/backend.h"
#include "platform/sound/sound_statistics.h"

namespace zubo::device {

Speaker& TheSpeaker() { return CurrentPart<Speaker>(DevicePart::Speaker); }

void PlayOnSpeaker(std::vector<std::int16_t> samples, int sampleRate, std::uint32_t durationMs,
                   std::wstring soundPath) {
    Speaker& speaker = TheSpeaker();
    speaker.samples = std::move(samples);
    speaker.soundPath = std::move(soundPath);
    speaker.startedAt = Milliseconds();
    speaker.durationMs = durationMs;
    // The path and times are already set, so a muted sound still counts as playing until its
    // duration has passed.
    if (CurrentSettings().mute || speaker.samples.empty()) {
        host::StopHostSamples();
        return;
    }
    // Without an audio device the sound stays silent but still takes its time.
    if (!host::PlayHostSamples(speaker.samples.data(), speaker.samples.size(), sampleRate)) host::StopHostSamples();
}

void StopSpeaker() {
    Speaker& speaker = TheSpeaker();
    speaker.samples.clear();
    speaker.soundPath.clear();
    // With a duration of 0 SpeakerBusy is false at once, whatever startedAt still holds.
    speaker.durationMs = 0;
    host::StopHostSamples();
}

bool SpeakerBusy() {
    const Speaker& speaker = TheSpeaker();
    // The unsigned difference keeps working when the device clock wraps.
    return Milliseconds() - speaker.startedAt < speaker.durationMs;
}

int BeepCount() { return TheSpeaker().beeps; }

int SoundsPlayedCount() { return TheSpeaker().sounds; }

// A beep keeps the speaker busy too; its empty path is what tells it from a sound.
bool IsSoundPlaying() { return SpeakerBusy() && !TheSpeaker().soundPath.empty(); }

std::wstring PlayingSoundPath() { return IsSoundPlaying() ? TheSpeaker().soundPath : std::wstring(); }

}  // namespace zubo::device
