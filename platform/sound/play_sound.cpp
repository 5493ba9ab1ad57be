/*
 * Plays a WAV file from the device, reading and parsing it whole before the speaker is touched, so
 * a missing or unsuitable file leaves the current sound playing.
 */
#include "platform/api/sound.h"
#include "platform/core/device.h"
#include "platform/sound/sound_statistics.h"
#include "platform/sound/speaker.h"
#include "platform/sound/wav_sound.h"
#include "platform/system/device_file_contents.h"

namespace zubo {

BOOL PlaySoundW(LPCWSTR sound, HMODULE, DWORD flags) {
    if (!sound) {
        device::StopSpeaker();
        return TRUE;
    }
    // A beep has no path and does not count as a playing sound, so SND_NOSTOP still lets a new
    // sound replace it.
    if ((flags & SND_NOSTOP) && device::IsSoundPlaying()) return FALSE;
    const auto file = device::ReadDeviceFile(sound);
    if (!file) return FALSE;
    std::optional<device::WavSound> wav = device::ParseWav(*file);
    if (!wav) return FALSE;
    ++device::TheSpeaker().sounds;
    const std::uint32_t duration = wav->durationMs;
    device::PlayOnSpeaker(std::move(wav->samples), wav->sampleRate, duration, sound);
    // Played synchronously, the call returns when the sound has ended.
    if (!(flags & SND_ASYNC)) device::PassTime(duration);
    return TRUE;
}

}  // namespace zubo
