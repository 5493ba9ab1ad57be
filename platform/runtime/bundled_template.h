#pragma once
// Where the device template that ships with the program is.
#include <filesystem>
#include <optional>

namespace zubo::runtime {

// The installed template's place for the program file at program: <prefix>/share/zuboclock/device-template
// when the program is <prefix>/bin/zuboclock.
std::filesystem::path InstalledTemplateOf(const std::filesystem::path& program);

// The template of the program at program: the installed one beside its folder, else the build tree's
// "device-template" beside the program itself, else installedData (the data folder the program was
// built for); empty when none of them is a folder.
std::optional<std::filesystem::path> BundledTemplateFor(const std::filesystem::path& program,
                                                        const std::filesystem::path& installedData);

// BundledTemplateFor the running program (read from /proc/self/exe) and its installed data folder.
std::optional<std::filesystem::path> BundledTemplate();

}  // namespace zubo::runtime
