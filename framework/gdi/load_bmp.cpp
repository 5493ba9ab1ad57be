#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "framework/gdi/bitmap24.h"
#include "framework/gdi/bmp_layout.h"
#include "platform/api/stdio.h"

namespace zubo {
namespace {

// Turns bottom-up rows into top-down ones in place.
void ReverseRows(std::uint8_t* bits, std::size_t stride, std::size_t rows) {
    std::vector<std::uint8_t> spare(stride);
    for (std::size_t top = 0, bottom = rows - 1; top < bottom; ++top, --bottom) {
        std::memcpy(spare.data(), bits + top * stride, stride);
        std::memcpy(bits + top * stride, bits + bottom * stride, stride);
        std::memcpy(bits + bottom * stride, spare.data(), stride);
    }
}

// Reads the rows in one block (a few large reads instead of one per row) and puts them in top-down
// order. The layout said the file holds them; should it shrink meanwhile, every row it no longer
// holds completely, and every row after it, becomes black. A last row that lacks only its fill
// bytes is kept.
void ReadRows(FILE* file, const BmpLayout& layout, Bitmap24& bitmap) {
    const auto stride = static_cast<std::size_t>(bitmap.Stride());
    const auto rows = static_cast<std::size_t>(layout.height);
    const std::size_t total = stride * rows;
    std::uint8_t* bits = bitmap.Bits();
    const std::size_t got = fread(bits, 1, total, file);
    std::size_t held = got / stride;
    if (held < rows && got - held * stride >= static_cast<std::size_t>(layout.width) * 3) ++held;
    const std::size_t blackFrom = std::min(got, held * stride);
    std::memset(bits + blackFrom, 0, total - blackFrom);
    if (!layout.topDown) ReverseRows(bits, stride, rows);
}

Bitmap24* ReadBmp(FILE* file) {
    const BmpLayout layout = ReadBmpLayout(file);
    if (layout.verdict != BmpVerdict::Readable) return nullptr;
    auto bitmap = std::make_unique<Bitmap24>(layout.width, layout.height);
    if (!bitmap->Bits()) return nullptr;
    ReadRows(file, layout, *bitmap);
    return bitmap.release();
}

}  // namespace

Bitmap24* LoadBmp(const char* path) {
    FILE* file = fopen(path, "rb");
    if (!file) return nullptr;
    Bitmap24* bitmap = ReadBmp(file);
    fclose(file);
    return bitmap;
}

}  // namespace zubo
