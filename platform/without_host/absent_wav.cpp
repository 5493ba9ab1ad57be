// Without SDL's WAV loader no WAV file is read: PlaySoundW of a file fails as for a broken one.
#include "platform/sound/wav_sound.h"

namespace zubo::device {

std::optional<WavSound> ParseWav(std::span<const std::uint8_t>) { return std::nullopt; }

}  // namespace zubo::device
