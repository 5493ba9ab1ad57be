#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "framework/gdi/bitmap24.h"
#include "framework/gdi/bmp_format.h"
#include "platform/api/stdio.h"

namespace zubo {
namespace {

// Sizes beyond these are refused, so that no stride or allocation can overflow.
constexpr long long kMaxSide = 16384;
constexpr long long kMaxPixels = 1LL << 26;
constexpr int kSeekFromStart = 0;

struct BmpLayout {
    int width = 0;
    int height = 0;
    bool topDown = false;
    long pixelOffset = bmp::kHeadersSize;
};

// The layout of a 24-bit uncompressed file of a sane size; empty for any other file.
std::optional<BmpLayout> ReadHeaders(FILE* file) {
    std::uint8_t header[bmp::kHeadersSize];
    if (fread(header, 1, bmp::kFileHeaderSize, file) != bmp::kFileHeaderSize) return std::nullopt;
    if (bmp::Read16(header, bmp::kSignatureAt) != bmp::kSignature) return std::nullopt;
    if (fread(header + bmp::kFileHeaderSize, 1, bmp::kInfoHeaderSize, file) != bmp::kInfoHeaderSize) return std::nullopt;
    if (bmp::Read16(header, bmp::kPlanesAt) != 1 || bmp::Read16(header, bmp::kBitsPerPixelAt) != 24 ||
        bmp::Read32(header, bmp::kCompressionAt) != 0) {
        return std::nullopt;
    }
    const long long width = static_cast<std::int32_t>(bmp::Read32(header, bmp::kWidthAt));
    const long long height = static_cast<std::int32_t>(bmp::Read32(header, bmp::kHeightAt));
    const long long rows = std::llabs(height);
    if (width <= 0 || rows == 0 || width > kMaxSide || rows > kMaxSide || width * rows > kMaxPixels) return std::nullopt;
    return BmpLayout{static_cast<int>(width), static_cast<int>(rows), height < 0,
                     static_cast<long>(bmp::Read32(header, bmp::kPixelOffsetAt))};
}

// Moves to the pixel rows: to the offset the file header gives when it is past the headers and
// inside the file, else straight after the 54 header bytes, where the headers' reading left the
// file (a seek there would only throw away what the stream has buffered).
void SeekRows(FILE* file, long pixelOffset) {
    if (pixelOffset > bmp::kHeadersSize) {
        std::uint8_t probe = 0;
        if (fseek(file, pixelOffset, kSeekFromStart) == 0 && fread(&probe, 1, 1, file) == 1) {
            fseek(file, pixelOffset, kSeekFromStart);
            return;
        }
        fseek(file, bmp::kHeadersSize, kSeekFromStart);
    }
}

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
// order; every row the file does not hold completely, and every row after it, becomes black. A
// last row that lacks only its fill bytes is kept.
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
    const std::optional<BmpLayout> layout = ReadHeaders(file);
    if (!layout) return nullptr;
    auto bitmap = std::make_unique<Bitmap24>(layout->width, layout->height);
    if (!bitmap->Bits()) return nullptr;
    SeekRows(file, layout->pixelOffset);
    ReadRows(file, *layout, *bitmap);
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
