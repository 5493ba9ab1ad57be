#pragma once
// A file's bytes, as a test compares them.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace zubo::test {

// Every byte of the file; empty when it cannot be read.
inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace zubo::test
