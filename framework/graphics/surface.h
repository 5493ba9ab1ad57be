#pragma once
// A rectangle of 16-bit pixel values stored row after row in one block.
#include <cstdint>

namespace zubo {

class Surface {
public:
    // Allocates width x height pixels, not cleared; a block that cannot be had leaves a 0 x 0 surface.
    Surface(int width, int height);
    // Wraps memory that belongs to someone else.
    Surface(int width, int height, std::uint16_t* memory);
    // Loads a 24-bit BMP file; a file that cannot be loaded gives a 5 x 5 image.
    explicit Surface(const char* path);
    virtual ~Surface();

    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    virtual void SetPixelRGB(int x, int y, int red, int green, int blue);
    virtual void FillTriangle(int x1, int y1, int x2, int y2, int x3, int y3, std::uint16_t pixel);
    virtual void FillCircle(int centreX, int centreY, int radius, std::uint16_t pixel);
    // Copies source with its top-left corner at (x, y), clipped to this surface.
    void Blit(int x, int y, const Surface* source);

    int width = 0;
    int height = 0;
    std::uint16_t* pixels = nullptr;
    bool borrowed = false;
};

}  // namespace zubo
