#pragma once
// Screenshots: the device's 16-bit screen memory written as a 24-bit picture file.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/device.h"

namespace zubo::picture {

enum class ShotFormat { Png, Bmp };

// The picture format that a file's extension (.png or .bmp, any case) asks for; empty for others and
// for names holding control bytes.
std::optional<ShotFormat> ShotFormatOf(const std::string& file);
// Whether a file name holds a NUL or another control byte (below 0x20, or 0x7f).
bool HoldsControlBytes(const std::string& file);

// The screen as 8-bit red, green, blue triples, top row first; each field is widened by bit
// replication from the given 16-bit layout.
std::vector<std::uint8_t> ScreenToRgb(const std::uint16_t* screen, device::PixelFormat format);

// Writes 240 x 320 RGB triples as a PNG or a 24-bit BMP, in place of the file only once complete;
// false, errno saying why, when the file cannot be written (an old file then stays as it was).
bool WritePng(const std::string& file, const std::vector<std::uint8_t>& rgb);
bool WriteBmp(const std::string& file, const std::vector<std::uint8_t>& rgb);

// Writes the screen to file, as PNG or BMP by the file's extension; false, errno saying why, when
// it cannot.
bool WriteScreenshot(const std::string& file, const std::uint16_t* screen, device::PixelFormat format);

}  // namespace zubo::picture
