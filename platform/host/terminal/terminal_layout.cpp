#include "platform/host/terminal/terminal_layout.h"

#include <algorithm>

#include "platform/core/device.h"

namespace zubo::host {

namespace {

// The device pixel under the centre of cell `offset` of `cells`, for a side of `pixels`; negative
// offsets stay negative, and a cell far beyond the side stays beyond it rather than wrapping round.
int PixelAtCellCentre(int offset, int cells, int pixels) {
    const long long doubled = (2LL * offset + 1) * pixels;
    const long long divisor = 2LL * cells;
    const long long pixel = doubled >= 0 ? doubled / divisor : -((-doubled + divisor - 1) / divisor);
    return static_cast<int>(std::clamp<long long>(pixel, -1, pixels));
}

DevicePoint Unplaced(const PicturePlacement& placement, int column, int row) {
    return {PixelAtCellCentre(column - placement.left, placement.columns, device::kScreenWidth),
            PixelAtCellCentre(row - placement.top, placement.rows, device::kScreenHeight)};
}

}  // namespace

PicturePlacement FitPicture(const TerminalSize& size) {
    const long long columns = std::max(1, size.columns);
    const long long rows = std::max(1, size.rows);
    const long long cellWidth = std::max(1, size.cellWidth);
    const long long cellHeight = std::max(1, size.cellHeight);
    long long width = columns;
    long long height = rows;
    // Compare width / height of the whole area with 240 / 320 without rounding.
    if (columns * cellWidth * device::kScreenHeight <= rows * cellHeight * device::kScreenWidth) {
        height = std::clamp(columns * cellWidth * device::kScreenHeight / (device::kScreenWidth * cellHeight), 1LL, rows);
    } else {
        width = std::clamp(rows * cellHeight * device::kScreenWidth / (device::kScreenHeight * cellWidth), 1LL, columns);
    }
    return {static_cast<int>((columns - width) / 2), static_cast<int>((rows - height) / 2), static_cast<int>(width),
            static_cast<int>(height)};
}

bool CellToDevice(const PicturePlacement& placement, int column, int row, DevicePoint& point) {
    if (column < placement.left || row < placement.top || column >= placement.left + placement.columns ||
        row >= placement.top + placement.rows) {
        return false;
    }
    point = Unplaced(placement, column, row);
    return true;
}

DevicePoint CellToDeviceClamped(const PicturePlacement& placement, int column, int row) {
    const DevicePoint point = Unplaced(placement, column, row);
    return {std::clamp(point.x, 0, device::kScreenWidth - 1), std::clamp(point.y, 0, device::kScreenHeight - 1)};
}

}  // namespace zubo::host
