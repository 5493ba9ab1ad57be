/*
 * Judges from a BMP file's headers, and from probing single bytes, whether its pixels can be
 * loaded and where they begin. ReadBmpLayout checks the header fields first, then the size through
 * SizeVerdict, and only then how far the file reaches. The probes move the file position, so the
 * closing seek is what leaves it at the rows.
 */
#include "framework/gdi/bmp_layout.h"

#include <cstdint>
#include <cstdlib>

#include "framework/gdi/bmp_format.h"

namespace zubo {

namespace {

constexpr int kSeekFromStart = 0;

bool HoldsByteAt(FILE* file, long long at);
BmpVerdict SizeVerdict(long long width, long long rows);

}  // namespace

BmpLayout ReadBmpLayout(FILE* file) {
    BmpLayout layout;
    std::uint8_t header[bmp::kHeadersSize];
    if (fread(header, 1, bmp::kHeadersSize, file) != bmp::kHeadersSize ||
        bmp::Read16(header, bmp::kSignatureAt) != bmp::kSignature || bmp::Read16(header, bmp::kPlanesAt) != 1 ||
        bmp::Read16(header, bmp::kBitsPerPixelAt) != 24 || bmp::Read32(header, bmp::kCompressionAt) != 0) {
        // The verdict is still the default NotBmp here.
        return layout;
    }
    const long long width = static_cast<std::int32_t>(bmp::Read32(header, bmp::kWidthAt));
    // The field is signed, and a negative height marks top-down rows. Widening before llabs lets
    // even -2147483648 be negated without overflow.
    const long long height = static_cast<std::int32_t>(bmp::Read32(header, bmp::kHeightAt));
    const long long rows = std::llabs(height);
    layout.width = static_cast<int>(width);
    layout.height = static_cast<int>(rows);
    layout.topDown = height < 0;
    layout.verdict = SizeVerdict(width, rows);
    if (layout.verdict != BmpVerdict::Readable) return layout;
    const long long offset = bmp::Read32(header, bmp::kPixelOffsetAt);
    layout.rowsAt = offset > bmp::kHeadersSize && HoldsByteAt(file, offset) ? static_cast<long>(offset) : bmp::kHeadersSize;
    const long long stride = (width * 3 + 3) & ~3LL;
    // The last row counts without its padding. For width 5 and 3 rows, stride is 16 and rowBytes
    // is 16 * 2 + 15 = 47, so the byte probed is rowsAt + 46.
    layout.rowBytes = stride * (rows - 1) + width * 3;
    if (!HoldsByteAt(file, layout.rowsAt + layout.rowBytes - 1)) layout.verdict = BmpVerdict::CutShort;
    fseek(file, layout.rowsAt, kSeekFromStart);
    return layout;
}

namespace {

// Whether the file reaches that byte: a seek past the end succeeds, only the read finds nothing.
bool HoldsByteAt(FILE* file, long long at) {
    std::uint8_t probe = 0;
    return fseek(file, static_cast<long>(at), kSeekFromStart) == 0 && fread(&probe, 1, 1, file) == 1;
}

BmpVerdict SizeVerdict(long long width, long long rows) {
    if (width <= 0 || rows == 0) return BmpVerdict::BadSize;
    // Both limits are inclusive: 4096 x 512 is exactly 2097152 pixels and passes, while 4096 x 513
    // is too large.
    if (width > kMostBmpSide || rows > kMostBmpSide || width * rows > kMostBmpPixels) return BmpVerdict::TooLarge;
    return BmpVerdict::Readable;
}

}  // namespace

}  // namespace zubo
