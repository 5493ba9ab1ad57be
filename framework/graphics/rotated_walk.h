#pragma once
// The walk of DrawRotated's destination square: one pixel at a time as the drawing is defined, and
// four rows at a time with the very same single-precision sums in each row.
#include <cstdint>

#include "framework/graphics/sprite_sheet.h"

namespace zubo {

// The walk of the destination square: its radius, the per-pixel steps and the row start values.
struct RotatedWalk {
    int radius;
    float a;
    float d;
    float rowX;
    float rowY;
    float j;
    float k;
};

// Walks the (2R + 1)^2 square around (x, y) pixel by pixel; the steps are added for every row and
// column, also outside the destination, so that each pixel sees the same sums wherever the frame is
// drawn. Destination pixels whose source lies in the frame and is not the colour key take it.
void WalkSquare(const RotatedWalk& walk, const FrameRect& rect, const std::uint16_t* sheet, int sheetWidth, int x, int y,
                Surface* destination);

// The same walk with four destination rows side by side in the lanes of vector registers: every
// lane adds its row's steps in the same order, so the sums, and so the picture, are identical. The
// destination must not share memory with the sheet, whose pixels are read in another order.
void WalkSquareFourRows(const RotatedWalk& walk, const FrameRect& rect, const std::uint16_t* sheet, int sheetWidth, int x,
                        int y, Surface* destination);

// The same pixels at a quarter turn (0, 90, 180 or 270 degrees: one step exactly 1, the other too
// small to move its coordinate), drawing only the rows whose fixed coordinate lies in the frame and
// only their columns that read it. False, drawing nothing, for any other walk. When the destination
// shares memory with the sheet (sharesMemory), each row reads and writes in the general walk's order.
bool WalkSquareQuarterTurn(const RotatedWalk& walk, const FrameRect& rect, const std::uint16_t* sheet, int sheetWidth, int x,
                           int y, Surface* destination, bool sharesMemory);

}  // namespace zubo
