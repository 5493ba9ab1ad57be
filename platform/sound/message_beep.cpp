#include "platform/api/sound.h"
#include "platform/sound/beep_tone.h"
#include "platform/sound/speaker.h"

namespace zubo {

// Every beep type sounds the same tone; like any new sound, it replaces what plays.
BOOL MessageBeep(UINT) {
    device::Speaker& speaker = device::TheSpeaker();
    ++speaker.beeps;
    device::PlayOnSpeaker(device::BeepTone(), device::kBeepSampleRate, device::kBeepDurationMs, std::wstring());
    return TRUE;
}

}  // namespace zubo
