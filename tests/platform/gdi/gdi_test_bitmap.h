#pragma once
// A DIB section selected into its own memory DC, for drawing tests.
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/api/gdi.h"

namespace zubo::test {

class TestBitmap {
public:
    // A 24-bit (or 16-bit 5-6-5) top-down bitmap, every byte zero.
    TestBitmap(int width, int height, int bitsPerPixel = 24) : width_(width), height_(height) {
        struct {
            BITMAPINFOHEADER header;
            DWORD masks[3];
        } info{};
        info.header = {sizeof(BITMAPINFOHEADER), width, -height, 1, static_cast<WORD>(bitsPerPixel),
                       bitsPerPixel == 16 ? BI_BITFIELDS : BI_RGB, 0, 0, 0, 0, 0};
        info.masks[0] = 0xF800;
        info.masks[1] = 0x07E0;
        info.masks[2] = 0x001F;
        void* memory = nullptr;
        bitmap_ = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &memory,
                                   nullptr, 0);
        bits_ = static_cast<std::uint8_t*>(memory);
        stride_ = ((width * bitsPerPixel / 8) + 3) & ~3;
        dc_ = CreateCompatibleDC(nullptr);
        SelectObject(dc_, bitmap_);
    }
    ~TestBitmap() {
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }
    TestBitmap(const TestBitmap&) = delete;
    TestBitmap& operator=(const TestBitmap&) = delete;

    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    std::uint8_t* bits() const { return bits_; }
    int width() const { return width_; }

    // The colour at (x, y) of a 24-bit bitmap as red | green << 8 | blue << 16.
    COLORREF At(int x, int y) const {
        const std::uint8_t* p = bits_ + y * stride_ + x * 3;
        return RGB(p[2], p[1], p[0]);
    }
    std::uint16_t At16(int x, int y) const {
        std::uint16_t value;
        std::memcpy(&value, bits_ + y * stride_ + x * 2, 2);
        return value;
    }
    // The picture as rows of characters: '#' where the pixel equals colour, '.' elsewhere.
    std::string Picture(COLORREF colour) const {
        std::string text;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) text += At(x, y) == colour ? '#' : '.';
            text += '\n';
        }
        return text;
    }

private:
    int width_;
    int height_;
    int stride_;
    HBITMAP bitmap_ = nullptr;
    HDC dc_ = nullptr;
    std::uint8_t* bits_ = nullptr;
};

}  // namespace zubo::test
