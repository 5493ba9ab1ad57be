#pragma once
// A fresh host folder that is a fuzz target's device, with the display's 5-6-5 colours, the clock
// on it, and the check that ends a run when a promise of the code under test does not hold.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "clock/clock_app.h"
#include "framework/gdi/bmp_format.h"
#include "framework/gdi/bmp_layout.h"
#include "framework/graphics/pixel.h"
#include "platform/core/window_manager.h"
#include "platform/files/device_folder.h"
#include "platform/host/backend.h"
#include "platform/host/headless/headless_backend.h"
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

// The real clock as the entry function makes it, on the headless host (opened at the first call).
inline std::unique_ptr<ClockApp> StartClock() {
    static const bool opened = [] {
        host::SetActiveBackend(host::HeadlessBackend());
        return host::HeadlessBackend().open(nullptr);
    }();
    (void)opened;
    // The run's earlier clocks are gone: none is another copy to find and raise.
    device::SetRemoteWindowFinder(nullptr, nullptr);
    const auto instance = reinterpret_cast<HINSTANCE>(std::uintptr_t{0x10000});
    return std::make_unique<ClockApp>(instance, SW_SHOW);
}

// The pixels of a picture of more than a million that the BMP loader would take (0 for other
// bytes): reading one costs as much as a thousand small ones and follows the same path.
inline long long CostlyBmpPixels(const std::uint8_t* data, std::size_t size) {
    constexpr long long kMostSide = kMostBmpSide;
    constexpr long long kCheapPixels = 1 << 20;
    constexpr long long kMostPixels = kMostBmpPixels;
    if (size < static_cast<std::size_t>(bmp::kHeadersSize) || bmp::Read16(data, bmp::kSignatureAt) != bmp::kSignature ||
        bmp::Read16(data, bmp::kPlanesAt) != 1 || bmp::Read16(data, bmp::kBitsPerPixelAt) != 24 ||
        bmp::Read32(data, bmp::kCompressionAt) != 0) {
        return 0;
    }
    const long long width = static_cast<std::int32_t>(bmp::Read32(data, bmp::kWidthAt));
    const long long height = std::llabs(static_cast<long long>(static_cast<std::int32_t>(bmp::Read32(data, bmp::kHeightAt))));
    if (width <= 0 || width > kMostSide || height > kMostSide) return 0;
    const long long pixels = width * height;
    return pixels > kCheapPixels && pixels <= kMostPixels ? pixels : 0;
}

// The BMP file header's reserved byte, which the readers pass over: the BMP target reads a costly
// picture only when it is odd.
constexpr int kLargeBmpByteAt = 6;

// True for BMP bytes of such a costly picture; the targets pass them over to keep their pace.
inline bool IsCostlyBmp(const std::uint8_t* data, std::size_t size) { return CostlyBmpPixels(data, size) > 0; }

// Ends the run with a report when what the code promises does not hold.
inline void Require(bool holds, const char* promise) {
    if (!holds) {
        std::fprintf(stderr, "broken promise: %s\n", promise);
        std::abort();
    }
}

}  // namespace zubo::fuzz
