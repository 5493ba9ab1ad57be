/*
 * Compares filled discs with hand-written row runs, each giving the first column, the last column
 * and the number of inked pixels, with {-1, -1, 0} for an empty row. A total count beside the runs
 * catches ink in rows that are not listed.
 */
#include <gtest/gtest.h>

#include "framework/graphics/surface.h"
#include "tests/framework/graphics/surface_probe.h"

namespace zubo {
namespace {

using testing::CountOf;
using testing::RowRun;
using testing::RunOf;

constexpr std::uint16_t kInk = 0xABCD;

TEST(FillCircle, ARadiusOfFiveCoversElevenRowsCentredOnItsColumn) {
    Surface surface(240, 320);
    testing::Clear(surface, 0);
    surface.FillCircle(120, 160, 5, kInk);
    // A row dy away from the centre reaches floor(sqrt(25 - dy * dy)) pixels to each side: 0 at dy
    // = 5, 3 at dy = 4, 4 at dy = 3 to 1, and 5 in the middle.
    const RowRun expected[] = {{120, 120, 1}, {117, 123, 7}, {116, 124, 9}, {116, 124, 9}, {116, 124, 9}, {115, 125, 11},
                               {116, 124, 9}, {116, 124, 9}, {116, 124, 9}, {117, 123, 7}, {120, 120, 1}};
    for (int k = 0; k < 11; ++k) EXPECT_EQ(RunOf(surface, 155 + k, kInk), expected[k]) << "row " << 155 + k;
    EXPECT_EQ(CountOf(surface, kInk), 81);
}

TEST(FillCircle, RadiusZeroFillsOnePixelAndANegativeRadiusNothing) {
    Surface surface(9, 9);
    testing::Clear(surface, 0);
    surface.FillCircle(4, 4, 0, kInk);
    EXPECT_EQ(CountOf(surface, kInk), 1);
    EXPECT_EQ(surface.pixels[4 * 9 + 4], kInk);
    testing::Clear(surface, 0);
    for (const int radius : {-1, -5, -100}) surface.FillCircle(4, 4, radius, kInk);
    surface.FillCircle(4, 0, -3, kInk);  // raising the first row to 0 must not start a negative disc
    EXPECT_EQ(CountOf(surface, kInk), 0);
}

TEST(FillCircle, ADiscCutByTheTopKeepsTheWidthsOfTheWholeDisc) {
    Surface surface(20, 20);
    testing::Clear(surface, 0);
    surface.FillCircle(10, -2, 5, kInk);
    // The centre lies two rows above the surface, so row 0 has dy = 2 and reaches 4 pixels each
    // way, from 6 to 14. Row 3 has dy = 5 and is the disc's last.
    const RowRun expected[] = {{6, 14, 9}, {6, 14, 9}, {7, 13, 7}, {10, 10, 1}, {-1, -1, 0}};
    for (int row = 0; row < 5; ++row) EXPECT_EQ(RunOf(surface, row, kInk), expected[row]) << "row " << row;
    EXPECT_EQ(CountOf(surface, kInk), 26);
}

TEST(FillCircle, ClipsAtTheSidesAndTheBottom) {
    Surface surface(6, 4);
    testing::Clear(surface, 0);
    surface.FillCircle(0, 3, 2, kInk);
    // Only the right half of each row and the rows down to the centre fit on the surface.
    const RowRun expected[] = {{-1, -1, 0}, {0, 0, 1}, {0, 1, 2}, {0, 2, 3}};
    for (int row = 0; row < 4; ++row) EXPECT_EQ(RunOf(surface, row, kInk), expected[row]) << "row " << row;
    testing::Clear(surface, 0);
    // The square of this radius, 10^12, does not fit in 32 bits.
    surface.FillCircle(5, 1, 1000000, kInk);  // a huge radius covers everything without overflowing
    EXPECT_EQ(CountOf(surface, kInk), 24);
}

}  // namespace
}  // namespace zubo
