#pragma once
// Thin helpers over the system for randomness, sound, timing, keys, the screen and the wallpaper,
// and a few diagnostics: a frame counter, message boxes and a dump of the display properties.
#include <cstdint>

namespace zubo {

// Seeds rand() with the tick count.
void SeedRandom();
// Sounds the simple beep; false when the system refuses it.
bool DefaultBeep();
// Blocks the program, message processing included, for that many milliseconds.
void Delay(std::uint32_t milliseconds);
// True while the virtual key is down.
bool IsKeyDown(std::int32_t virtualKey);
// Makes the BMP file at the wide device path the wallpaper, unsaved and unannounced; false when the
// system refuses it.
bool SetWallpaper(const wchar_t* path);
// Starts the WAV file at the device path and returns at once; interrupt cuts off a sound already
// playing, else nothing starts while one plays. False when nothing started or the path is longer
// than 255 characters.
bool PlaySoundFile(const char* path, bool interrupt);
// The screen's width and height in pixels.
void GetScreenSize(std::int32_t& width, std::int32_t& height);
// The number of calls in the last window of just over a second; 0 until the first window closed.
// Call it once per frame.
std::int32_t FramesPerSecond();
// Shows the text in a message box captioned "Message Log" and waits for OK.
void ShowMessage(const char* text);
// Shows the text in a message box with the caption and waits for OK.
void ShowMessageWithCaption(const char* text, const char* caption);
// Shows the value in decimal with ShowMessage.
void ShowInt(std::int32_t value);
// Shows the value in fixed point with six decimals with ShowMessage.
void ShowFloat(float value);
// Writes the display properties to "gxinfo.txt"; nothing is written when it cannot be created.
void DumpDisplayInfo();

}  // namespace zubo
