#pragma once
// A 24-bit colour image held in a DIB section: a bitmap handle that GDI draws from and into, and
// pixel memory (rows top to bottom, blue, green, red bytes) that the program reads and writes.
#include <cstdint>

#include "platform/api/gdi.h"

namespace zubo {

class Bitmap24 {
public:
    // A new bitmap of that size; its pixels are as the platform's new DIB memory holds them. A size
    // the platform refuses gives a bitmap of 0 x 0.
    Bitmap24(int width, int height);
    // The picture of a BMP file; a file that cannot be loaded gives a 5 x 5 bitmap.
    explicit Bitmap24(const char* path);
    virtual ~Bitmap24();

    Bitmap24(const Bitmap24&) = delete;
    Bitmap24& operator=(const Bitmap24&) = delete;

    // Whether (x, y) is a pixel of the bitmap.
    virtual bool InBounds(int x, int y) { return x >= 0 && x < width && y >= 0 && y < height; }
    virtual void GetDimensions(int* outWidth, int* outHeight, int* outStride);
    virtual void GetSize(int* outWidth, int* outHeight);
    virtual int Width() { return width; }
    virtual int Height() { return height; }
    virtual int Stride() { return stride; }
    virtual std::uint8_t* Bits() { return bits; }
    virtual HBITMAP Handle() { return handle; }
    // Stores the low 8 bits of each channel at (x, y); outside the bitmap does nothing.
    virtual void SetPixelRGB(int x, int y, int red, int green, int blue) {
        if (!InBounds(x, y)) return;
        std::uint8_t* pixel = bits + y * stride + x * 3;
        pixel[0] = static_cast<std::uint8_t>(blue);
        pixel[1] = static_cast<std::uint8_t>(green);
        pixel[2] = static_cast<std::uint8_t>(red);
    }
    // Reads the channels at (x, y); outside the bitmap leaves the outputs unchanged.
    virtual void GetPixelRGB(int x, int y, int* red, int* green, int* blue) {
        if (!InBounds(x, y)) return;
        const std::uint8_t* pixel = bits + y * stride + x * 3;
        *red = pixel[2];
        *green = pixel[1];
        *blue = pixel[0];
    }
    // Copies the whole bitmap to the window's top-left corner.
    virtual void BlitToWindow(HWND window);
    // Copies the bitmap to the target's top-left corner, unscaled and cut to the target's size.
    virtual void CopyTo(Bitmap24* target);
    // Writes the bitmap as a 24-bit BMP file; false when the file cannot be opened for writing.
    virtual bool SaveBmp(const char* path);
    // Scales a BMP file's picture over the whole bitmap; false when the file cannot be loaded.
    virtual bool DrawBmpFile(const char* path);

    // Creates a top-down 24-bit DIB section of the stored size; null when the platform gave no memory.
    HBITMAP CreateDib();

    int width = 0;
    int height = 0;
    int stride = 0;
    HBITMAP handle = nullptr;
    std::uint8_t* bits = nullptr;

private:
    void CreateSection();
};

// Reads a 24-bit uncompressed BMP file into a new bitmap that the caller deletes; null when the
// file cannot be opened, is not such a file, claims a size beyond the loader's bounds, or does not
// hold the pixel rows it claims (bmp_layout.h), all found before any pixel memory is allocated.
Bitmap24* LoadBmp(const char* path);

}  // namespace zubo
