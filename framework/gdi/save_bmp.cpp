/*
 * Writes the bitmap as 54 header bytes followed by its rows, which already have the byte order and
 * padding of a BMP file and go out unconverted.
 */
#include "framework/gdi/bitmap24.h"
#include "framework/gdi/bmp_format.h"
#include "platform/api/stdio.h"

namespace zubo {

bool Bitmap24::SaveBmp(const char* path) {
    FILE* file = fopen(path, "wb");
    if (!file) return false;
    BITMAP record{};
    GetObjectW(handle, sizeof record, &record);
    // Fields not written below must read as 0, among them the compression, which ReadBmpLayout
    // checks.
    std::uint8_t header[bmp::kHeadersSize] = {};
    bmp::Write16(header, bmp::kSignatureAt, bmp::kSignature);
    bmp::Write32(header, bmp::kFileSizeAt, static_cast<std::uint32_t>(bmp::kHeadersSize + record.bmWidthBytes * record.bmHeight));
    bmp::Write32(header, bmp::kPixelOffsetAt, bmp::kHeadersSize);
    bmp::Write32(header, bmp::kInfoSizeAt, bmp::kInfoHeaderSize);
    bmp::Write32(header, bmp::kWidthAt, static_cast<std::uint32_t>(record.bmWidth));
    bmp::Write32(header, bmp::kHeightAt, static_cast<std::uint32_t>(record.bmHeight));
    bmp::Write16(header, bmp::kPlanesAt, 1);
    bmp::Write16(header, bmp::kBitsPerPixelAt, 24);
    fwrite(header, 1, sizeof header, file);
    // The positive height written above means bottom-up rows, so the last goes first: 3 rows are
    // written as 2, 1, 0.
    for (int y = record.bmHeight - 1; y >= 0; --y) {
        fwrite(bits + static_cast<std::ptrdiff_t>(y) * record.bmWidthBytes, 1, static_cast<std::size_t>(record.bmWidthBytes), file);
    }
    fclose(file);
    return true;
}

}  // namespace zubo
