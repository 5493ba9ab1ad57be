#pragma once
// The device's screen sampled at the pixels of the terminal cells that show it, each cell pixel
// taking the device pixel nearest its centre, kept between draws so that a change of the screen
// touches only the cells whose own samples changed. Colours come out under the device's backlight.
#include <cstdint>
#include <vector>

#include "platform/core/device.h"
#include "platform/host/terminal/terminal_layout.h"

namespace zubo::host {

// A block of cells of the picture, counted from its top-left cell.
struct CellBlock {
    int column;
    int row;
    int columns;  // 0 for no cells
    int rows;
};

class TerminalScaledScreen {
public:
    // Takes the screen in, sampled at size.cellWidth x size.cellHeight pixels a cell; returns the
    // cells (row * columns + column, in order) whose samples changed since the last update: all of
    // them after Forget(), a new placement or cell size, or a new pixel layout.
    std::vector<int> Update(const std::uint16_t* screen, device::PixelFormat format, const PicturePlacement& placement,
                            const TerminalSize& size);
    void Forget() { known_ = false; }

    int Columns() const { return columns_; }
    int CellWidth() const { return cellWidth_; }
    int CellHeight() const { return cellHeight_; }
    // The cellWidth x cellHeight samples of one cell, rows packed.
    const std::uint16_t* CellSamples(int cell) const;
    // The samples as RGB triples for chafa: the cells side by side in a row of the given order.
    std::vector<std::uint8_t> RowOfCells(const std::vector<int>& cells) const;
    // The block's samples as RGB triples, rows packed.
    std::vector<std::uint8_t> BlockPixels(const CellBlock& block) const;
    // The block's samples as they are, rows packed.
    std::vector<std::uint16_t> BlockSamples(const CellBlock& block) const;
    // A sample's colour as the terminal shows it, 0xRRGGBB: widened, then under the backlight.
    std::uint32_t ShownColour(std::uint16_t sample) const;
    // The smallest block holding the cells.
    CellBlock Bounds(const std::vector<int>& cells) const;

private:
    void Measure(const PicturePlacement& placement, const TerminalSize& size);
    void MarkCellsShowingChanges(const std::uint16_t* screen);
    bool Resample(int cell, const std::uint16_t* screen);
    std::uint8_t* PutRgb(std::uint8_t* out, std::uint16_t pixel) const;

    std::vector<std::uint16_t> shown_;    // the screen as last taken in
    std::vector<std::uint16_t> samples_;  // every cell's samples, cell after cell
    device::PixelFormat format_ = device::PixelFormat::Rgb565;
    int backlight_ = 100;                 // the backlight's level when the screen was taken in
    std::vector<std::uint8_t> marked_;    // cells to sample again, between the marking and the sampling
    std::vector<int> sourceX_;            // the device column of each cell pixel column
    std::vector<int> sourceY_;
    int columns_ = 0;
    int rows_ = 0;
    int cellWidth_ = 0;
    int cellHeight_ = 0;
    bool known_ = false;
};

}  // namespace zubo::host
