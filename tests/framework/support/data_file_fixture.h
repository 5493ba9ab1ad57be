#pragma once
// A data-file test on a fresh device folder, with the host side of its files at hand.
#include <fstream>
#include <iterator>
#include <string>

#include "tests/platform/files/device_tree.h"

namespace zubo {

class DataFileTest : public device::DeviceTree {
protected:
    void WriteHostFile(const std::string& name, const std::string& bytes) {
        std::ofstream(root_ / name, std::ios::binary) << bytes;
    }
    std::string ReadHostFile(const std::string& name) {
        std::ifstream file(root_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
};

}  // namespace zubo
