#include "platform/host/sdl/sdl_audio.h"

#include <limits>

#include "platform/host/sdl/sdl_quit.h"

namespace zubo::host {

SdlAudio::~SdlAudio() {
    CloseDevice();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    QuitSdlWhenUnused();
}

bool SdlAudio::Play(const std::int16_t* samples, std::size_t count, int sampleRate) {
    if (count > std::numeric_limits<Uint32>::max() / sizeof(std::int16_t)) return false;
    if (!OpenDevice(sampleRate)) return false;
    SDL_ClearQueuedAudio(device_);
    if (SDL_QueueAudio(device_, samples, static_cast<Uint32>(count * sizeof(std::int16_t))) != 0) return false;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudio::Stop() {
    if (device_ != 0) SDL_ClearQueuedAudio(device_);
}

bool SdlAudio::OpenDevice(int sampleRate) {
    if (device_ != 0 && sampleRate == sampleRate_) return true;
    CloseDevice();
    if (!subsystem_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        subsystem_ = true;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = sampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    // No changes allowed: SDL converts to whatever the device plays.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) return false;
    sampleRate_ = sampleRate;
    return true;
}

void SdlAudio::CloseDevice() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
    sampleRate_ = 0;
}

}  // namespace zubo::host
