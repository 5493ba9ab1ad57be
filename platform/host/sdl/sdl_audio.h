#pragma once
// Mono 16-bit samples played through SDL audio. SDL's audio (the device, its thread, and the
// driver's hot-plug thread, which wakes ten times a second) runs only while a sound plays.
#include <SDL.h>

#include <cstddef>
#include <cstdint>

namespace zubo::host {

class SdlAudio {
public:
    SdlAudio() = default;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    ~SdlAudio();

    // Replaces what plays with the samples; false when no audio device can be opened.
    bool Play(const std::int16_t* samples, std::size_t count, int sampleRate);
    void Stop();
    // Called at each poll: once what was queued has played out, SDL's audio ends until the next sound.
    void EndWhenQuiet();
    // The process is ending: audio still running is left to end with it, instead of being waited
    // for (SDL's ending of it takes up to a tenth of a second).
    void Abandon();

private:
    bool OpenDevice(int sampleRate);
    void CloseDevice();
    void EndSubsystem();

    bool subsystem_ = false;
    bool abandoned_ = false;
    Uint32 quietSince_ = 0;  // SDL ticks (never 0) since the queue ran empty; 0 while it plays
    // Set once no device could be opened: the run stays silent instead of trying at every sound.
    bool unavailable_ = false;
    SDL_AudioDeviceID device_ = 0;
    int sampleRate_ = 0;
};

}  // namespace zubo::host
