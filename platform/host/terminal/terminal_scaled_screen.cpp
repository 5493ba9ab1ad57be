/*
 * Keeps a copy of the device screen resampled cell by cell, and works out which cells a new frame
 * alters. Update compares the frame with the last one row by row, marks the cells those
 * differences can reach and samples them again; when the old state cannot be relied on, it samples
 * everything instead. The reading methods then hand out the stored samples, raw or as RGB, so they
 * need an Update first and cell numbers from its grid. The marking and the sampling share the same
 * source tables, which keeps them in agreement.
 */
#include "platform/host/terminal/terminal_scaled_screen.h"

#include <algorithm>
#include <cstring>

#include "platform/core/backlight.h"
#include "platform/core/pixel_widening.h"

namespace zubo::host {

namespace {

// The device pixel nearest the centre of each of `pixels` cell pixels spread over `devicePixels`.
std::vector<int> SourcePixels(int pixels, int devicePixels) {
    std::vector<int> source(static_cast<std::size_t>(pixels));
    for (int i = 0; i < pixels; ++i) {
        // The centre of pixel i is (i + 0.5) / pixels of the way along, doubled here to stay in
        // integers: 4 pixels over 8 device pixels give 1, 3, 5, 7. The result stays below
        // devicePixels, and 2LL makes the product 64-bit.
        source[static_cast<std::size_t>(i)] = static_cast<int>((2LL * i + 1) * devicePixels / (2LL * pixels));
    }
    return source;
}

// The first and last cell whose pixels show a device pixel in [first, last]; source is monotonic.
std::pair<int, int> CellsShowing(const std::vector<int>& source, int cellPixels, int cells, int first, int last) {
    // A cell is passed over while its last source pixel lies before the span, or its first one
    // after it. At least one cell is returned even if none samples the span: with sources 1, 3, 5,
    // 7, two pixels a cell and a change at 4 alone, the answer is cell 1. Resample then finds no
    // difference there.
    int from = 0;
    while (from < cells - 1 && source[static_cast<std::size_t>((from + 1) * cellPixels - 1)] < first) ++from;
    int to = cells - 1;
    while (to > from && source[static_cast<std::size_t>(to * cellPixels)] > last) --to;
    return {from, to};
}

}  // namespace

std::vector<int> TerminalScaledScreen::Update(const std::uint16_t* screen, device::PixelFormat format,
                                              const PicturePlacement& placement, const TerminalSize& size) {
    if (placement.columns != columns_ || placement.rows != rows_ || size.cellWidth != cellWidth_ ||
        size.cellHeight != cellHeight_) {
        Measure(placement, size);
    }
    // The same 16 bits mean another colour in another format, so comparing samples would miss the
    // change.
    if (format != format_) known_ = false;
    // Samples are compared before dimming, so a new level alone adds no cell to the result.
    backlight_ = device::BacklightPercent();
    std::vector<int> changed;
    if (!known_) {
        for (int cell = 0; cell < columns_ * rows_; ++cell) {
            // The answer is ignored: every cell is reported here, even one whose samples happen to
            // be equal.
            Resample(cell, screen);
            changed.push_back(cell);
        }
    } else {
        // Only cells that show a changed device pixel can have changed samples.
        MarkCellsShowingChanges(screen);
        for (int cell = 0; cell < columns_ * rows_; ++cell) {
            if (!marked_[static_cast<std::size_t>(cell)]) continue;
            // Marking only ever sets flags, so each is cleared here for the next update.
            marked_[static_cast<std::size_t>(cell)] = 0;
            if (Resample(cell, screen)) changed.push_back(cell);
        }
    }
    // This must follow the marking, which still needs the previous frame. It also gives shown_ its
    // size before the first comparison.
    shown_.assign(screen, screen + device::kScreenPixels);
    format_ = format;
    known_ = true;
    return changed;
}

const std::uint16_t* TerminalScaledScreen::CellSamples(int cell) const {
    return samples_.data() + static_cast<std::size_t>(cell) * static_cast<std::size_t>(cellWidth_ * cellHeight_);
}

std::vector<std::uint8_t> TerminalScaledScreen::RowOfCells(const std::vector<int>& cells) const {
    std::vector<std::uint8_t> rgb(cells.size() * static_cast<std::size_t>(cellWidth_ * cellHeight_) * 3);
    std::uint8_t* out = rgb.data();
    // The cells form one image, so each pixel line runs across all of them before the next begins.
    // Two cells of 8 x 16 make a 16 x 16 image of 768 bytes.
    for (int y = 0; y < cellHeight_; ++y) {
        for (const int cell : cells) {
            const std::uint16_t* row = CellSamples(cell) + y * cellWidth_;
            for (int x = 0; x < cellWidth_; ++x) out = PutRgb(out, row[x]);
        }
    }
    return rgb;
}

std::vector<std::uint8_t> TerminalScaledScreen::BlockPixels(const CellBlock& block) const {
    const std::vector<std::uint16_t> samples = BlockSamples(block);
    std::vector<std::uint8_t> rgb(samples.size() * 3);
    std::uint8_t* out = rgb.data();
    for (const std::uint16_t sample : samples) out = PutRgb(out, sample);
    return rgb;
}

std::vector<std::uint16_t> TerminalScaledScreen::BlockSamples(const CellBlock& block) const {
    std::vector<std::uint16_t> samples(static_cast<std::size_t>(block.columns * cellWidth_) *
                                       static_cast<std::size_t>(block.rows * cellHeight_));
    std::uint16_t* out = samples.data();
    for (int row = block.row; row < block.row + block.rows; ++row) {
        for (int y = 0; y < cellHeight_; ++y) {
            for (int column = block.column; column < block.column + block.columns; ++column) {
                const std::uint16_t* cell = CellSamples(row * columns_ + column) + y * cellWidth_;
                out = std::copy(cell, cell + cellWidth_, out);
            }
        }
    }
    return samples;
}

CellBlock TerminalScaledScreen::Bounds(const std::vector<int>& cells) const {
    if (cells.empty()) return {0, 0, 0, 0};
    int left = columns_, right = -1;
    for (const int cell : cells) {
        left = std::min(left, cell % columns_);
        right = std::max(right, cell % columns_);
    }
    // The cells must be in ascending order, as Update returns them, for the ends to give the top
    // and bottom rows; columns need the scan above. With 10 columns, cells 13 and 25 give column
    // 3, row 1, 3 columns and 2 rows.
    const int top = cells.front() / columns_;
    const int bottom = cells.back() / columns_;
    return {left, top, right - left + 1, bottom - top + 1};
}

void TerminalScaledScreen::Measure(const PicturePlacement& placement, const TerminalSize& size) {
    // The floor of 1 keeps later divisions by the column count and by the pixel totals from
    // dividing by zero.
    columns_ = std::max(1, placement.columns);
    rows_ = std::max(1, placement.rows);
    cellWidth_ = std::max(1, size.cellWidth);
    cellHeight_ = std::max(1, size.cellHeight);
    sourceX_ = SourcePixels(columns_ * cellWidth_, device::kScreenWidth);
    sourceY_ = SourcePixels(rows_ * cellHeight_, device::kScreenHeight);
    samples_.assign(static_cast<std::size_t>(columns_ * rows_) * static_cast<std::size_t>(cellWidth_ * cellHeight_), 0);
    marked_.assign(static_cast<std::size_t>(columns_ * rows_), 0);
    // The samples were just zeroed, so a comparison of frames would leave unchanged cells black.
    known_ = false;
}

// Marks the cells that show a device pixel in each row's changed span: a moving hand touches a thin
// band of cells, not the box around its old and new places.
void TerminalScaledScreen::MarkCellsShowingChanges(const std::uint16_t* screen) {
    for (int y = 0; y < device::kScreenHeight; ++y) {
        const std::uint16_t* now = screen + static_cast<std::size_t>(y) * device::kScreenWidth;
        const std::uint16_t* before = shown_.data() + static_cast<std::size_t>(y) * device::kScreenWidth;
        if (std::memcmp(now, before, device::kScreenWidth * sizeof *now) == 0) continue;
        // The rows are known to differ, so both searches stop inside the row without a bounds
        // check.
        int first = 0;
        while (now[first] == before[first]) ++first;
        int last = device::kScreenWidth - 1;
        while (now[last] == before[last]) --last;
        const auto [firstColumn, lastColumn] = CellsShowing(sourceX_, cellWidth_, columns_, first, last);
        const auto [firstRow, lastRow] = CellsShowing(sourceY_, cellHeight_, rows_, y, y);
        for (int row = firstRow; row <= lastRow; ++row) {
            std::fill(marked_.begin() + row * columns_ + firstColumn, marked_.begin() + row * columns_ + lastColumn + 1, 1);
        }
    }
}

// Samples one cell of the screen again; whether its samples changed.
bool TerminalScaledScreen::Resample(int cell, const std::uint16_t* screen) {
    std::uint16_t* samples = samples_.data() + static_cast<std::size_t>(cell) * static_cast<std::size_t>(cellWidth_ * cellHeight_);
    // With 10 columns of 8 x 16 cells, cell 13 is column 3 of row 1 and reads from sourceX_[24]
    // and sourceY_[16].
    const int* sourceX = sourceX_.data() + (cell % columns_) * cellWidth_;
    const int* sourceY = sourceY_.data() + (cell / columns_) * cellHeight_;
    bool changed = false;
    for (int y = 0; y < cellHeight_; ++y) {
        const std::uint16_t* row = screen + static_cast<std::size_t>(sourceY[y]) * device::kScreenWidth;
        for (int x = 0; x < cellWidth_; ++x, ++samples) {
            const std::uint16_t pixel = row[sourceX[x]];
            // The loop goes on after the first difference, since the whole cell has to be stored.
            changed |= *samples != pixel;
            *samples = pixel;
        }
    }
    return changed;
}

std::uint32_t TerminalScaledScreen::ShownColour(std::uint16_t sample) const {
    const std::uint32_t colour = format_ == device::PixelFormat::Rgb565 ? device::Widen565(sample) : device::Widen555(sample);
    return backlight_ < 100 ? device::DimPixel(colour, backlight_) : colour;
}

std::uint8_t* TerminalScaledScreen::PutRgb(std::uint8_t* out, std::uint16_t pixel) const {
    const std::uint32_t colour = ShownColour(pixel);
    out[0] = static_cast<std::uint8_t>(colour >> 16);
    out[1] = static_cast<std::uint8_t>(colour >> 8);
    out[2] = static_cast<std::uint8_t>(colour);
    return out + 3;
}

}  // namespace zubo::host
