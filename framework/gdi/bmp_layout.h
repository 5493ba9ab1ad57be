#pragma once
// What a BMP file's headers claim and whether the loader takes it: read before any pixel memory
// is allocated, so that a file's claim alone never costs memory.
#include "platform/api/stdio.h"

namespace zubo {

// The largest picture the loader takes: many screens' worth for a 240 x 320 device, and few
// enough pixels that loading one costs a few megabytes.
constexpr int kMostBmpSide = 4096;
constexpr long long kMostBmpPixels = 1LL << 21;

enum class BmpVerdict {
    Readable,
    NotBmp,    // too short for its headers, or not 24 bits per pixel, one plane, uncompressed
    BadSize,   // a width or height of 0 or less
    TooLarge,  // a side over kMostBmpSide or more than kMostBmpPixels pixels
    CutShort,  // the file ends before the last pixel of its last row
};

struct BmpLayout {
    BmpVerdict verdict = BmpVerdict::NotBmp;
    int width = 0;   // as the header says, once the headers are read
    int height = 0;  // the number of rows
    bool topDown = false;
    long rowsAt = 0;         // where the rows begin
    long long rowBytes = 0;  // the bytes from rowsAt to the last row's last pixel
};

// Reads the headers of the file from its start and looks for the last byte of pixels they claim;
// a Readable file is left at the start of its rows. Rows begin at the header's offset when a byte
// is there past the headers, else straight after the 54 header bytes. Only the last row may lack
// its fill bytes.
BmpLayout ReadBmpLayout(FILE* file);

}  // namespace zubo
