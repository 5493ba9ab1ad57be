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
        source[static_cast<std::size_t>(i)] = static_cast<int>((2LL * i + 1) * devicePixels / (2LL * pixels));
    }
    return source;
}

// The first and last cell whose pixels show a device pixel in [first, last]; source is monotonic.
std::pair<int, int> CellsShowing(const std::vector<int>& source, int cellPixels, int cells, int first, int last) {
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
    if (format != format_) known_ = false;
    backlight_ = device::BacklightPercent();
    // Only cells that show a changed device pixel can have changed samples.
    const CellBlock area = known_ ? ChangedDevicePixels(screen) : CellBlock{0, 0, columns_, rows_};
    std::vector<int> changed;
    for (int row = area.row; row < area.row + area.rows; ++row) {
        for (int column = area.column; column < area.column + area.columns; ++column) {
            const int cell = row * columns_ + column;
            if (Resample(cell, screen) || !known_) changed.push_back(cell);
        }
    }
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
    for (int y = 0; y < cellHeight_; ++y) {
        for (const int cell : cells) {
            const std::uint16_t* row = CellSamples(cell) + y * cellWidth_;
            for (int x = 0; x < cellWidth_; ++x) out = PutRgb(out, row[x]);
        }
    }
    return rgb;
}

std::vector<std::uint8_t> TerminalScaledScreen::BlockPixels(const CellBlock& block) const {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(block.columns * cellWidth_) *
                                  static_cast<std::size_t>(block.rows * cellHeight_) * 3);
    std::uint8_t* out = rgb.data();
    for (int row = block.row; row < block.row + block.rows; ++row) {
        for (int y = 0; y < cellHeight_; ++y) {
            for (int column = block.column; column < block.column + block.columns; ++column) {
                const std::uint16_t* samples = CellSamples(row * columns_ + column) + y * cellWidth_;
                for (int x = 0; x < cellWidth_; ++x) out = PutRgb(out, samples[x]);
            }
        }
    }
    return rgb;
}

CellBlock TerminalScaledScreen::Bounds(const std::vector<int>& cells) const {
    if (cells.empty()) return {0, 0, 0, 0};
    int left = columns_, right = -1;
    for (const int cell : cells) {
        left = std::min(left, cell % columns_);
        right = std::max(right, cell % columns_);
    }
    const int top = cells.front() / columns_;
    const int bottom = cells.back() / columns_;
    return {left, top, right - left + 1, bottom - top + 1};
}

void TerminalScaledScreen::Measure(const PicturePlacement& placement, const TerminalSize& size) {
    columns_ = std::max(1, placement.columns);
    rows_ = std::max(1, placement.rows);
    cellWidth_ = std::max(1, size.cellWidth);
    cellHeight_ = std::max(1, size.cellHeight);
    sourceX_ = SourcePixels(columns_ * cellWidth_, device::kScreenWidth);
    sourceY_ = SourcePixels(rows_ * cellHeight_, device::kScreenHeight);
    samples_.assign(static_cast<std::size_t>(columns_ * rows_) * static_cast<std::size_t>(cellWidth_ * cellHeight_), 0);
    known_ = false;
}

// The cells around every device pixel that differs from the screen last taken in.
CellBlock TerminalScaledScreen::ChangedDevicePixels(const std::uint16_t* screen) const {
    int top = -1, bottom = -1, left = device::kScreenWidth, right = -1;
    for (int y = 0; y < device::kScreenHeight; ++y) {
        const std::uint16_t* now = screen + static_cast<std::size_t>(y) * device::kScreenWidth;
        const std::uint16_t* before = shown_.data() + static_cast<std::size_t>(y) * device::kScreenWidth;
        if (std::memcmp(now, before, device::kScreenWidth * sizeof *now) == 0) continue;
        if (top < 0) top = y;
        bottom = y;
        int first = 0;
        while (now[first] == before[first]) ++first;
        int last = device::kScreenWidth - 1;
        while (now[last] == before[last]) --last;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    if (top < 0) return {0, 0, 0, 0};
    const auto [firstColumn, lastColumn] = CellsShowing(sourceX_, cellWidth_, columns_, left, right);
    const auto [firstRow, lastRow] = CellsShowing(sourceY_, cellHeight_, rows_, top, bottom);
    return {firstColumn, firstRow, lastColumn - firstColumn + 1, lastRow - firstRow + 1};
}

// Samples one cell of the screen again; whether its samples changed.
bool TerminalScaledScreen::Resample(int cell, const std::uint16_t* screen) {
    std::uint16_t* samples = samples_.data() + static_cast<std::size_t>(cell) * static_cast<std::size_t>(cellWidth_ * cellHeight_);
    const int* sourceX = sourceX_.data() + (cell % columns_) * cellWidth_;
    const int* sourceY = sourceY_.data() + (cell / columns_) * cellHeight_;
    bool changed = false;
    for (int y = 0; y < cellHeight_; ++y) {
        const std::uint16_t* row = screen + static_cast<std::size_t>(sourceY[y]) * device::kScreenWidth;
        for (int x = 0; x < cellWidth_; ++x, ++samples) {
            const std::uint16_t pixel = row[sourceX[x]];
            changed |= *samples != pixel;
            *samples = pixel;
        }
    }
    return changed;
}

// The colour the terminal shows: widened, then under the device's backlight.
std::uint8_t* TerminalScaledScreen::PutRgb(std::uint8_t* out, std::uint16_t pixel) const {
    std::uint32_t colour = format_ == device::PixelFormat::Rgb565 ? device::Widen565(pixel) : device::Widen555(pixel);
    if (backlight_ < 100) colour = device::DimPixel(colour, backlight_);
    out[0] = static_cast<std::uint8_t>(colour >> 16);
    out[1] = static_cast<std::uint8_t>(colour >> 8);
    out[2] = static_cast<std::uint8_t>(colour);
    return out + 3;
}

}  // namespace zubo::host
