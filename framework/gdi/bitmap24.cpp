/*
 * Creates the DIB section behind a Bitmap24 and moves pictures in and out of it with GDI. Both
 * constructors settle width and height first and then call CreateSection, which derives handle,
 * bits and stride from them. Copies to a window or another bitmap go through short-lived memory
 * DCs, while pictures from files are loaded into a second bitmap and stretched over this one
 * through a Canvas.
 */
#include "framework/gdi/bitmap24.h"

#include <memory>

#include "framework/gdi/canvas.h"

namespace zubo {

Bitmap24::Bitmap24(int newWidth, int newHeight) : width(newWidth), height(newHeight) { CreateSection(); }

Bitmap24::Bitmap24(const char* path) {
    const std::unique_ptr<Bitmap24> loaded(LoadBmp(path));
    if (!loaded) {
        width = height = 5;
        CreateSection();
        return;
    }
    // The loaded bitmap serves only as a source: its picture is copied at its own size into a
    // section this object owns, and the loaded one is deleted on return.
    BITMAP record{};
    GetObjectW(loaded->Handle(), sizeof record, &record);
    width = record.bmWidth;
    height = record.bmHeight;
    CreateSection();
    Canvas canvas(1, handle);
    canvas.StretchBitmap(0, 0, width, height, loaded->Handle(), 0, 0, width, height);
}

// Deleting the section also frees the memory behind bits, so a pointer taken from Bits() must not
// outlive the object.
Bitmap24::~Bitmap24() { DeleteObject(handle); }

// A bitmap the platform gave no memory is left with no pixels, so that no access reaches the memory.
void Bitmap24::CreateSection() {
    handle = CreateDib();
    if (!handle) width = height = 0;
    BITMAP record{};
    // Rows are padded to a multiple of 4 bytes, so stride may exceed width * 3: 5 pixels need 15
    // bytes and take 16.
    if (GetObjectW(handle, sizeof record, &record) != 0) stride = record.bmWidthBytes;
}

HBITMAP Bitmap24::CreateDib() {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height asks for rows stored top to bottom, which the address bits + y * stride
    // depends on.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* memory = nullptr;
    HBITMAP created = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &memory, nullptr, 0);
    // Sets bits as a side effect, so the pointer belongs to the section created last; storing the
    // handle is left to the caller.
    bits = static_cast<std::uint8_t*>(memory);
    return bits ? created : nullptr;
}

void Bitmap24::GetDimensions(int* outWidth, int* outHeight, int* outStride) {
    *outWidth = width;
    *outHeight = height;
    *outStride = stride;
}

void Bitmap24::GetSize(int* outWidth, int* outHeight) {
    int scratch = 0;
    GetDimensions(outWidth, outHeight, &scratch);
}

void Bitmap24::BlitToWindow(HWND window) {
    HDC windowDc = GetDC(window);
    HDC memory = CreateCompatibleDC(windowDc);
    SelectObject(memory, handle);
    BITMAP record{};
    GetObjectW(handle, sizeof record, &record);
    BitBlt(windowDc, 0, 0, record.bmWidth, record.bmHeight, memory, 0, 0, SRCCOPY);
    DeleteDC(memory);
    ReleaseDC(window, windowDc);
}

void Bitmap24::CopyTo(Bitmap24* target) {
    HDC from = CreateCompatibleDC(nullptr);
    HDC to = CreateCompatibleDC(nullptr);
    SelectObject(from, handle);
    SelectObject(to, target->Handle());
    BitBlt(to, 0, 0, width, height, from, 0, 0, SRCCOPY);
    // A bitmap can be selected into only one DC at a time, so deleting both DCs frees the two
    // handles for later use.
    DeleteDC(from);
    DeleteDC(to);
}

bool Bitmap24::DrawBmpFile(const char* path) {
    const std::unique_ptr<Bitmap24> loaded(LoadBmp(path));
    if (!loaded) return false;
    BITMAP own{};
    BITMAP source{};
    GetObjectW(handle, sizeof own, &own);
    GetObjectW(loaded->Handle(), sizeof source, &source);
    Canvas canvas(1, handle);
    // The two sizes are independent, so proportions may change: a 100 x 50 picture on a 240 x 320
    // bitmap grows 2.4 times across and 6.4 times down.
    canvas.StretchBitmap(0, 0, own.bmWidth, own.bmHeight, loaded->Handle(), 0, 0, source.bmWidth, source.bmHeight);
    return true;
}

}  // namespace zubo
