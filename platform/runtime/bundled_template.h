#pragma once
// Where the device template that ships with the program is.
#include <filesystem>
#include <optional>

namespace zubo::runtime {

// The installed template's place for the program file at program: <prefix>/share/zuboclock/device-template
// when the program is <prefix>/bin/zuboclock.
std::filesystem::path InstalledTemplateOf(const std::filesystem::path& program);

// The template beside the running program (read from /proc/self/exe) when it is installed, else the
// one in the build tree; empty when neither is a folder.
std::optional<std::filesystem::path> BundledTemplate();

}  // namespace zubo::runtime
