#pragma once
// A fresh host folder that is a fuzz target's device, with the display's 5-6-5 colours, and the
// check that ends a run when a promise of the code under test does not hold.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/graphics/pixel.h"
#include "platform/files/device_folder.h"
#include "platform/runtime/utf8_locale.h"

namespace zubo::fuzz {

class FuzzDevice {
public:
    // Makes the folder, roots the device there and takes a UTF-8 locale, as the runner does.
    FuzzDevice() {
        char name[] = "/tmp/zubo-fuzz-XXXXXX";
        if (mkdtemp(name) == nullptr) std::abort();
        root_ = name;
        runtime::UseUtf8Locale();
        device::SetDeviceFolder(root_.string());
        g_displayProps.ffFormat = kfDirect | kfDirect565;
        g_colorKey = MakePixel(159, 0, 159);
    }
    ~FuzzDevice() {
        std::error_code error;
        std::filesystem::remove_all(root_, error);
    }
    FuzzDevice(const FuzzDevice&) = delete;
    FuzzDevice& operator=(const FuzzDevice&) = delete;

    std::filesystem::path Host(const std::string& relative) const { return root_ / relative; }

    // Writes the bytes as the device file at relative (slashes between the names).
    void Write(const std::string& relative, const std::uint8_t* data, std::size_t size) const {
        std::filesystem::create_directories(Host(relative).parent_path());
        std::ofstream out(Host(relative), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

private:
    std::filesystem::path root_;
};

// True for BMP bytes whose header asks for a picture of more than a million pixels that the loader
// would take: reading one costs as much as a thousand small ones and follows the same path, so the
// targets pass such inputs over to keep their pace.
inline bool IsCostlyBmp(const std::uint8_t* data, std::size_t size) {
    constexpr long long kMostSide = 16384;
    constexpr long long kMostPixels = 1 << 20;
    if (size < 26) return false;
    const auto field = [data](int at) {
        return static_cast<std::int32_t>(data[at] | data[at + 1] << 8 | data[at + 2] << 16 |
                                         static_cast<std::uint32_t>(data[at + 3]) << 24);
    };
    const long long width = field(18);
    const long long height = std::llabs(static_cast<long long>(field(22)));
    return width > 0 && width <= kMostSide && height <= kMostSide && width * height > kMostPixels;
}

// Ends the run with a report when what the code promises does not hold.
inline void Require(bool holds, const char* promise) {
    if (!holds) {
        std::fprintf(stderr, "broken promise: %s\n", promise);
        std::abort();
    }
}

}  // namespace zubo::fuzz
