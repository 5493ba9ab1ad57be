#pragma once
// A device folder on which the clock finds its program file, with empty skin folders (none of them
// loads, so the built-in face shows) and a skin choice.
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

namespace zubo::test {

// Makes the device and returns its skin-choice file.
inline std::filesystem::path MakeClockDevice(const std::filesystem::path& device, std::initializer_list<const char*> skins,
                                             const std::string& choice = "0") {
    const std::filesystem::path program = device / "My Documents" / "ZuboClock";
    for (const char* skin : skins) std::filesystem::create_directories(program / "skins" / skin);
    std::ofstream(program / "ZuboClock.exe") << "";
    std::ofstream(program / "skins" / "ZuboClockData") << choice;
    return program / "skins" / "ZuboClockData";
}

}  // namespace zubo::test
