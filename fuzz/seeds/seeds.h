#pragma once
// The seed files of the fuzz targets, written with the project's own code.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zubo::fuzz {

using Bytes = std::vector<std::uint8_t>;

// Writes one seed file into folder.
void WriteSeed(const std::filesystem::path& folder, const std::string& name, const Bytes& bytes);

// BMP files written by SaveBmp: small pictures with every row length, and a top-down one.
void WriteBmpSeeds(const std::filesystem::path& folder);
// Sprite sheets with frames and animations marked as the scan expects them.
void WriteSpriteSheetSeeds(const std::filesystem::path& folder);
// Skins in the skin target's input form: a good one and one with a small background.
void WriteSkinSeeds(const std::filesystem::path& folder);
// Files that DataFile writes: labelled values, lines, little-endian integers, scrambled blocks.
void WriteDataFileSeeds(const std::filesystem::path& folder);
// Scripts and command lines for the runner.
void WriteScriptSeeds(const std::filesystem::path& folder);
// Device paths and search patterns, narrow and as two-byte characters.
void WriteDevicePathSeeds(const std::filesystem::path& folder);
// The request lines that a second copy sends to the first.
void WriteCopyRequestSeeds(const std::filesystem::path& folder);

}  // namespace zubo::fuzz
