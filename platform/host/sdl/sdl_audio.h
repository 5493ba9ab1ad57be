#pragma once
// Mono 16-bit samples played through SDL audio.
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

private:
    bool OpenDevice(int sampleRate);
    void CloseDevice();

    bool subsystem_ = false;
    // Set once no device could be opened: the run stays silent instead of trying at every sound.
    bool unavailable_ = false;
    SDL_AudioDeviceID device_ = 0;
    int sampleRate_ = 0;
};

}  // namespace zubo::host
