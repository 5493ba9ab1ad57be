/*
 * Copies a rectangle of pixels between two device contexts, scaling by picking one source pixel
 * for each destination pixel. StretchBlt first lists the source columns behind the visible
 * destination columns, once for the whole call, then walks the visible rows and writes them either
 * as block moves or through CopyRow, which converts between layouts. Destination pixels whose
 * sample falls outside the source keep what they had. BitBlt takes the same path with equal sizes.
 */
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gdi/device_context.h"

namespace zubo {
namespace {

bool SameLayout(const device::PixelTarget& a, const device::PixelTarget& b) {
    // The format field describes 16-bit pixels only, so it is ignored when both sides have 24
    // bits.
    return a.bitsPerPixel == b.bitsPerPixel && (a.bitsPerPixel == 24 || a.format == b.format);
}

// The source column or row that destination step i of count samples: the one under its centre.
int SourceStep(int origin, int size, int count, long long i) {
    // Shrinking 4 columns to 2 samples offsets 1 and 3; stretching 2 to 4 samples 0, 0, 1, 1. With
    // equal sizes the offset is i itself.
    return origin + static_cast<int>(((2 * i + 1) * size) / (2LL * count));
}

// Copies count pixels to row `to` from the source columns listed, converting between formats.
void CopyRow(const device::PixelTarget& target, std::uint8_t* to, const device::PixelTarget& source,
             const std::uint8_t* from, const int* columns, int count) {
    if (target.bitsPerPixel == 24 && source.bitsPerPixel == 24) {
        for (int i = 0; i < count; ++i) std::memcpy(to + 3 * i, from + 3 * columns[i], 3);
    } else if (SameLayout(target, source)) {
        auto* out = reinterpret_cast<std::uint16_t*>(to);
        const auto* in = reinterpret_cast<const std::uint16_t*>(from);
        for (int i = 0; i < count; ++i) out[i] = in[columns[i]];
    } else if (target.bitsPerPixel == 24) {
        const auto* pixels = reinterpret_cast<const std::uint16_t*>(from);
        for (int i = 0; i < count; ++i) {
            int red, green, blue;
            device::UnpackPixel16(source.format, pixels[columns[i]], red, green, blue);
            to[3 * i] = static_cast<std::uint8_t>(blue);
            to[3 * i + 1] = static_cast<std::uint8_t>(green);
            to[3 * i + 2] = static_cast<std::uint8_t>(red);
        }
    } else if (source.bitsPerPixel == 24) {
        auto* pixels = reinterpret_cast<std::uint16_t*>(to);
        for (int i = 0; i < count; ++i) {
            const std::uint8_t* p = from + 3 * columns[i];
            pixels[i] = device::PackPixel16(target.format, p[2], p[1], p[0]);
        }
    } else {
        auto* out = reinterpret_cast<std::uint16_t*>(to);
        const auto* in = reinterpret_cast<const std::uint16_t*>(from);
        // The two 16-bit layouts differ in their green field, so pixels pass through 8-bit
        // channels: a full 6-bit green of 63 widens to 255 and packs to 31.
        for (int i = 0; i < count; ++i) {
            int red, green, blue;
            device::UnpackPixel16(source.format, in[columns[i]], red, green, blue);
            out[i] = device::PackPixel16(target.format, red, green, blue);
        }
    }
}

}  // namespace

BOOL StretchBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, DWORD rop) {
    const std::optional<device::DrawTarget> target = device::ResolveTarget(dc);
    const std::optional<device::DrawTarget> from = device::ResolveTarget(source);
    if (!target || !from || rop != SRCCOPY) return FALSE;
    if (width < 0 || height < 0 || sourceWidth < 0 || sourceHeight < 0) return FALSE;
    // An empty rectangle counts as success, and leaving here also keeps a zero width or height
    // from becoming the divisor in SourceStep.
    if (width == 0 || height == 0 || sourceWidth == 0 || sourceHeight == 0) return TRUE;
    const device::PixelTarget& in = from->pixels;
    // The destination columns that land inside both the clip and the source, as one run.
    std::vector<int> columns;
    int firstColumn = 0;
    const long long left = std::max<long long>(x, target->clip.left);
    // The sum is widened first so that x + width cannot overflow an int.
    const long long right = std::min<long long>(static_cast<long long>(x) + width, target->clip.right);
    for (long long column = left; column < right; ++column) {
        const int sampled = SourceStep(sourceX, sourceWidth, width, column - x);
        // Sampled columns never decrease from left to right, so dropping those outside the source
        // trims only the ends and leaves no gap.
        if (sampled < 0 || sampled >= in.width) continue;
        if (columns.empty()) firstColumn = static_cast<int>(column);
        columns.push_back(sampled);
    }
    if (columns.empty()) return TRUE;
    const int count = static_cast<int>(columns.size());
    // When shrinking, neighbouring samples are at least 1 apart, and when stretching at most 1. A
    // total distance of count - 1 therefore means that each step is exactly 1, and a row can move
    // as one block.
    const bool straight = SameLayout(target->pixels, in) && columns.back() - columns.front() == count - 1;
    const int bytesPerPixel = target->pixels.bitsPerPixel / 8;
    const long long top = std::max<long long>(y, target->clip.top);
    const long long bottom = std::min<long long>(static_cast<long long>(y) + height, target->clip.bottom);
    for (long long row = top; row < bottom; ++row) {
        const int sampled = SourceStep(sourceY, sourceHeight, height, row - y);
        if (sampled < 0 || sampled >= in.height) continue;
        std::uint8_t* to = target->pixels.Row(static_cast<int>(row)) + firstColumn * bytesPerPixel;
        if (straight) {
            std::memmove(to, in.Row(sampled) + columns.front() * bytesPerPixel, static_cast<std::size_t>(count) * bytesPerPixel);
        } else {
            // The destination pointer already starts at firstColumn, whereas the source pointer
            // starts at column 0 because the list holds absolute source columns.
            CopyRow(target->pixels, to, in, in.Row(sampled), columns.data(), count);
        }
    }
    return TRUE;
}

BOOL BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop) {
    return StretchBlt(dc, x, y, width, height, source, sourceX, sourceY, width, height, rop);
}

}  // namespace zubo
