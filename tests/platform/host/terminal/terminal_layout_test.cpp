/*
 * Checks, from tables of worked cases, how the device's screen is fitted into a terminal's grid of
 * cells and how a cell maps back to a device pixel. The second test uses the placement that the
 * first expects for a terminal of 100 x 50 cells.
 */
#include "platform/host/terminal/terminal_layout.h"

#include <gtest/gtest.h>

namespace zubo::host {
namespace {

TEST(TerminalLayout, ThePictureKeepsTheScreensAspectAndIsCentred) {
    const struct Case {
        TerminalSize size;
        // For 100 x 50 cells of 8 x 16 pixels, the full height of 800 pixels allows a width of
        // 600: 75 columns, with 25 / 2 = 12 left of them. A size of zeros still expects one cell.
        PicturePlacement expected;
    } cases[] = {
        {{100, 50, 8, 16}, {12, 0, 75, 50}},
        {{80, 24, 8, 16}, {22, 0, 36, 24}},
        {{30, 100, 8, 16}, {0, 40, 30, 20}},
        {{120, 40, 10, 20}, {30, 0, 60, 40}},
        {{1, 1, 8, 16}, {0, 0, 1, 1}},
        {{0, 0, 0, 0}, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        const PicturePlacement placement = FitPicture(c.size);
        EXPECT_EQ(placement.left, c.expected.left) << c.size.columns << "x" << c.size.rows;
        EXPECT_EQ(placement.top, c.expected.top) << c.size.columns << "x" << c.size.rows;
        EXPECT_EQ(placement.columns, c.expected.columns) << c.size.columns << "x" << c.size.rows;
        EXPECT_EQ(placement.rows, c.expected.rows) << c.size.columns << "x" << c.size.rows;
    }
}

TEST(TerminalLayout, ACellMapsToTheDevicePixelUnderItsCentre) {
    const PicturePlacement placement{12, 0, 75, 50};
    const struct Case {
        int column, row;
        bool inside;
        // Cells outside have values too, those of the clamped mapping: column 11 gives x 0.
        int x, y;
    } cases[] = {
        {12, 0, true, 1, 3}, {86, 49, true, 238, 316}, {49, 25, true, 120, 163},
        {11, 0, false, 0, 3}, {87, 10, false, 239, 67}, {50, 50, false, 123, 319}, {20, -1, false, 27, 0},
        // A report far beyond the terminal holds to the edge instead of wrapping round.
        {999999999, 2147483646, false, 239, 319},
    };
    for (const Case& c : cases) {
        // No expected pixel is negative, so a point left unwritten fails.
        DevicePoint point{-1, -1};
        EXPECT_EQ(CellToDevice(placement, c.column, c.row, point), c.inside) << c.column << "," << c.row;
        if (c.inside) {
            EXPECT_EQ(point.x, c.x) << c.column << "," << c.row;
            EXPECT_EQ(point.y, c.y) << c.column << "," << c.row;
        }
        const DevicePoint clamped = CellToDeviceClamped(placement, c.column, c.row);
        EXPECT_EQ(clamped.x, c.x) << c.column << "," << c.row;
        EXPECT_EQ(clamped.y, c.y) << c.column << "," << c.row;
    }
}

}  // namespace
}  // namespace zubo::host
