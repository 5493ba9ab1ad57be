#pragma once
// What the device's speaker has been asked to play, for tests and the runner.
#include <string>

namespace zubo::device {

// The number of MessageBeep calls since the device started, silent ones included.
int BeepCount();
// The number of sounds PlaySoundW started since the device started, silent ones included.
int SoundsPlayedCount();
// True while the last sound PlaySoundW started has not reached its end in device time.
bool IsSoundPlaying();
// The device path of the sound playing; empty when none plays.
std::wstring PlayingSoundPath();

}  // namespace zubo::device
