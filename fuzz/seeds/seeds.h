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
// Keys and mouse reports as terminals send them, behind a terminal size and a read pattern.
void WriteTerminalInputSeeds(const std::filesystem::path& folder);
// Skin-choice files: indices on the ring, beyond it, at the ends of the integers, and no number.
void WriteSkinChoiceSeeds(const std::filesystem::path& folder);
// Folder trees under "My Documents": the installed layout, links, case, paths too long.
void WriteDeviceTreeSeeds(const std::filesystem::path& folder);
// Offered-skins lists behind the template target's flags.
void WriteDeviceTemplateSeeds(const std::filesystem::path& folder);
// Clock themes for the import: the project's Zenith theme (in folder zenith) and small ones.
void WriteSkinImportSeeds(const std::filesystem::path& folder, const std::filesystem::path& zenith);

}  // namespace zubo::fuzz
