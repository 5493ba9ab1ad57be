#pragma once
// The device's sounds: the message beep and WAV files.
#include "platform/api/types.h"

namespace zubo {

// MessageBeep types; 0xFFFFFFFF is the simple beep.
constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_ICONHAND = 0x00000010;
constexpr UINT MB_ICONQUESTION = 0x00000020;
constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
constexpr UINT MB_ICONASTERISK = 0x00000040;

// PlaySoundW flags.
constexpr DWORD SND_SYNC = 0x00000000;       // returns when the sound has ended
constexpr DWORD SND_ASYNC = 0x00000001;      // returns at once while the sound plays
constexpr DWORD SND_NODEFAULT = 0x00000002;  // no default sound when the file cannot be played
constexpr DWORD SND_NOSTOP = 0x00000010;     // plays nothing while another sound is playing
constexpr DWORD SND_FILENAME = 0x00020000;   // the sound is a device path

// Plays a short tone (silent but counted without audio or under --mute); TRUE.
BOOL MessageBeep(UINT type);
// Plays a PCM WAV file (8 or 16 bits, mono or stereo) named by a device path, replacing what plays
// unless SND_NOSTOP; a null sound stops what plays. FALSE when the file cannot be read or is no
// such WAV, or when SND_NOSTOP finds a sound playing.
BOOL PlaySoundW(LPCWSTR sound, HMODULE module, DWORD flags);

}  // namespace zubo
