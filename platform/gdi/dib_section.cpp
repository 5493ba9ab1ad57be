/*
 * Makes a bitmap whose pixel memory the caller can write to directly. The header is first checked
 * and turned into a layout, then one block is allocated for all rows, and last the view is set so
 * that its row 0 is the top of the picture whatever the row order in memory. Each refusal returns
 * null and leaves the caller's bits pointer null too.
 */
#include <cstdlib>
#include <cstring>

#include "platform/gdi/gdi_objects.h"

namespace zubo {
namespace {

// Bounds that keep every stride and allocation far from overflowing.
constexpr long long kMaxSide = 16384;
// An 8192 x 8192 picture is exactly at this bound, so both sides cannot be at their own limit
// together.
constexpr long long kMaxPixels = 1LL << 26;

// The layout of a 16-bit section: 5-5-5 for BI_RGB, else the one its three masks name.
std::optional<device::PixelFormat> SixteenBitFormat(const BITMAPINFO& info) {
    if (info.bmiHeader.biCompression == BI_RGB) return device::PixelFormat::Rgb555;
    if (info.bmiHeader.biCompression != BI_BITFIELDS) return std::nullopt;
    DWORD masks[3];
    // The masks stand where a colour table would, right after the header, so a BI_BITFIELDS caller
    // must supply all three.
    std::memcpy(masks, info.bmiColors, sizeof masks);
    if (masks[0] == 0xF800 && masks[1] == 0x07E0 && masks[2] == 0x001F) return device::PixelFormat::Rgb565;
    if (masks[0] == 0x7C00 && masks[1] == 0x03E0 && masks[2] == 0x001F) return device::PixelFormat::Rgb555;
    return std::nullopt;
}

std::optional<device::PixelTarget> SectionLayout(const BITMAPINFO& info) {
    const BITMAPINFOHEADER& header = info.bmiHeader;
    const long long width = header.biWidth;
    // The absolute value is taken in 64 bits, where even the lowest 32-bit height has a positive
    // counterpart.
    const long long height = std::llabs(header.biHeight);
    if (width <= 0 || height == 0 || width > kMaxSide || height > kMaxSide || width * height > kMaxPixels) {
        return std::nullopt;
    }
    if (header.biPlanes != 1) return std::nullopt;
    device::PixelTarget layout;
    layout.width = static_cast<int>(width);
    layout.height = static_cast<int>(height);
    if (header.biBitCount == 24 && header.biCompression == BI_RGB) {
        layout.bitsPerPixel = 24;
    } else if (header.biBitCount == 16) {
        const std::optional<device::PixelFormat> format = SixteenBitFormat(info);
        if (!format) return std::nullopt;
        layout.bitsPerPixel = 16;
        layout.format = *format;
    } else {
        return std::nullopt;
    }
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes and get a stride
    // of 16.
    layout.stride = (layout.width * (layout.bitsPerPixel / 8) + 3) & ~3;
    return layout;
}

}  // namespace

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE, DWORD) {
    if (bits) *bits = nullptr;
    if (!info || usage != DIB_RGB_COLORS) return nullptr;
    std::optional<device::PixelTarget> layout = SectionLayout(*info);
    if (!layout) return nullptr;
    device::Bitmap bitmap;
    const std::size_t bytes = static_cast<std::size_t>(layout->stride) * static_cast<std::size_t>(layout->height);
    bitmap.memory = device::AllocatePixelMemory(bytes);
    if (!bitmap.memory) return nullptr;
    bitmap.view = *layout;
    bitmap.view.bits = bitmap.memory.get();
    if (info->bmiHeader.biHeight > 0) {
        // A positive height puts the bottom row first in memory. With 3 rows of 16 bytes the view
        // starts at byte 32 and steps by -16.
        bitmap.view.bits += bytes - static_cast<std::size_t>(layout->stride);
        bitmap.view.stride = -layout->stride;
    }
    // The caller gets the start of the block, which is the bottom row of a bottom-up bitmap.
    if (bits) *bits = bitmap.memory.get();
    return reinterpret_cast<HBITMAP>(device::AddObject(std::move(bitmap)));
}

}  // namespace zubo
