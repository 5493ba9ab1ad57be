#include "platform/host/sdl/sdl_audio.h"

#include <dlfcn.h>

#include <limits>

#include "platform/host/sdl/sdl_quit.h"

namespace zubo::host {

namespace {

// Time for the device's own buffer to play out after SDL's queue ran empty.
constexpr Uint32 kTailMs = 250;

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card, ALSA writes its own error lines to standard error each time SDL asks it for
// a device; the clock is merely silent then, so they are turned off before SDL loads the library.
void QuietenAlsa() {
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetErrorHandler = int (*)(ErrorHandler);
    // The library stays loaded for the run, so that SDL gets this same instance.
    void* const alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    const auto set = reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set) set(IgnoreAlsaError);
}

}  // namespace

SdlAudio::~SdlAudio() {
    if (abandoned_) return;
    EndSubsystem();
    QuitSdlWhenUnused();
}

bool SdlAudio::Play(const std::int16_t* samples, std::size_t count, int sampleRate) {
    if (count > std::numeric_limits<Uint32>::max() / sizeof(std::int16_t)) return false;
    if (!OpenDevice(sampleRate)) return false;
    SDL_ClearQueuedAudio(device_);
    if (SDL_QueueAudio(device_, samples, static_cast<Uint32>(count * sizeof(std::int16_t))) != 0) return false;
    SDL_PauseAudioDevice(device_, 0);
    quietSince_ = 0;
    return true;
}

void SdlAudio::EndWhenQuiet() {
    if (!subsystem_) return;
    if (device_ != 0 && SDL_GetQueuedAudioSize(device_) > 0) {
        quietSince_ = 0;
        return;
    }
    const Uint32 now = SDL_GetTicks();
    if (quietSince_ == 0) {
        quietSince_ = now != 0 ? now : 1;
        return;
    }
    if (now - quietSince_ >= kTailMs) EndSubsystem();
}

void SdlAudio::Abandon() {
    if (!subsystem_) return;
    if (device_ != 0) SDL_PauseAudioDevice(device_, 1);
    abandoned_ = true;
}

void SdlAudio::Stop() {
    if (device_ != 0) SDL_ClearQueuedAudio(device_);
}

bool SdlAudio::OpenDevice(int sampleRate) {
    if (device_ != 0 && sampleRate == sampleRate_) return true;
    if (unavailable_) return false;
    CloseDevice();
    if (!subsystem_) {
        QuietenAlsa();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            unavailable_ = true;
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        subsystem_ = true;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = sampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    // A short buffer (12 ms at 22050 Hz): closing the device waits for the one being played.
    wanted.samples = 256;
    // No changes allowed: SDL converts to whatever the device plays.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        // Silent from now on; SDL's audio threads end at a later poll, since ending them waits for
        // the driver's hot-plug thread (up to 100 ms) that the start-up need not wait for.
        unavailable_ = true;
        return false;
    }
    sampleRate_ = sampleRate;
    return true;
}

void SdlAudio::EndSubsystem() {
    CloseDevice();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
    quietSince_ = 0;
}

void SdlAudio::CloseDevice() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
    sampleRate_ = 0;
}

}  // namespace zubo::host
