#pragma once
// Where the device's screen sits in the terminal: a block of cells of the screen's aspect ratio,
// as large as fits, centred.
#include "platform/host/window/screen_layout.h"

namespace zubo::host {

struct TerminalSize {
    int columns;
    int rows;
    int cellWidth;   // pixels of one cell: what the terminal reports, else a usual guess
    int cellHeight;
};

struct PicturePlacement {
    int left;     // the picture's top-left cell, counted from 0
    int top;
    int columns;  // its size in cells, at least 1 x 1
    int rows;
};

// The largest block of cells within columns x rows that shows 240 x 320 pixels at their own
// aspect ratio on cells of the given pixel size, centred.
PicturePlacement FitPicture(const TerminalSize& size);
// The device pixel under the centre of a cell; false when the cell is outside the picture.
bool CellToDevice(const PicturePlacement& placement, int column, int row, DevicePoint& point);
// The device pixel nearest to a cell's centre, clamped into the screen (for a drag off the picture).
DevicePoint CellToDeviceClamped(const PicturePlacement& placement, int column, int row);

}  // namespace zubo::host
