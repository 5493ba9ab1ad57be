// Writes the seeds of every fuzz target into FOLDER/<target>/.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "fuzz/seeds/seeds.h"

namespace zubo::fuzz {

// Creates the folder and any missing parents first, so a writer can name a target folder that does
// not exist yet. A seed of the same name is replaced, not appended to, so a second run gives the
// same set.
void WriteSeed(const std::filesystem::path& folder, const std::string& name, const Bytes& bytes) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace zubo::fuzz

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds FOLDER\n");
        return 2;
    }
    // Fixes a relative FOLDER against the starting directory before any writer runs.
    const std::filesystem::path root = std::filesystem::absolute(argv[1]);
    zubo::fuzz::WriteBmpSeeds(root / "bmp_fuzz");
    zubo::fuzz::WriteSpriteSheetSeeds(root / "sprite_sheet_fuzz");
    zubo::fuzz::WriteSkinSeeds(root / "skin_fuzz");
    zubo::fuzz::WriteDataFileSeeds(root / "data_file_fuzz");
    zubo::fuzz::WriteScriptSeeds(root / "script_fuzz");
    zubo::fuzz::WriteDevicePathSeeds(root / "device_path_fuzz");
    zubo::fuzz::WriteCopyRequestSeeds(root / "copy_request_fuzz");
    zubo::fuzz::WriteTerminalInputSeeds(root / "terminal_input_fuzz");
    zubo::fuzz::WriteSkinChoiceSeeds(root / "skin_choice_fuzz");
    zubo::fuzz::WriteDeviceTreeSeeds(root / "device_tree_fuzz");
    zubo::fuzz::WriteDeviceTemplateSeeds(root / "device_template_fuzz");
    // The macro must expand to a string literal, since it is joined to the path by literal
    // concatenation; the theme's layers are read from there at run time.
    zubo::fuzz::WriteSkinImportSeeds(root / "skin_import_fuzz", ZUBO_SOURCE_DIR "/themes/zenith");
    return 0;
}
