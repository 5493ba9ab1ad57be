#include <gtest/gtest.h>

#include <vector>

#include "framework/graphics/surface.h"
#include "tests/framework/graphics/surface_probe.h"

namespace zubo {
namespace {

using testing::RowRun;
using testing::RunOf;

constexpr std::uint16_t kInk = 0xBEEF;

struct Triangle {
    int x1, y1, x2, y2, x3, y3;
};

// Every row of the surface after filling one triangle into a cleared surface.
std::vector<RowRun> RunsAfter(Surface& surface, const Triangle& t) {
    testing::Clear(surface, 0);
    surface.FillTriangle(t.x1, t.y1, t.x2, t.y2, t.x3, t.y3, kInk);
    std::vector<RowRun> runs;
    for (int row = 0; row < surface.height; ++row) runs.push_back(RunOf(surface, row, kInk));
    return runs;
}

// Checks the listed rows exactly and that every other row is untouched.
void ExpectRows(const std::vector<RowRun>& runs, const std::vector<std::pair<int, RowRun>>& expected) {
    std::vector<RowRun> want(runs.size(), RowRun{-1, -1, 0});
    for (const auto& [row, run] : expected) want[row] = run;
    for (std::size_t row = 0; row < runs.size(); ++row) EXPECT_EQ(runs[row], want[row]) << "row " << row;
}

TEST(FillTriangle, TheTwelveOClockMarkFillsFromItsBaseDownToJustAboveItsTip) {
    Surface surface(240, 320);
    ExpectRows(RunsAfter(surface, {115, 59, 125, 59, 120, 79}),
               {{59, {115, 125, 11}}, {60, {115, 124, 10}}, {61, {115, 124, 10}}, {62, {115, 124, 10}},
                {63, {116, 124, 9}},  {64, {116, 123, 8}},  {65, {116, 123, 8}},  {66, {116, 123, 8}},
                {67, {117, 123, 7}},  {68, {117, 122, 6}},  {69, {117, 122, 6}},  {70, {117, 122, 6}},
                {71, {118, 122, 5}},  {72, {118, 121, 4}},  {73, {118, 121, 4}},  {74, {118, 121, 4}},
                {75, {119, 121, 3}},  {76, {119, 120, 2}},  {77, {119, 120, 2}},  {78, {119, 120, 2}}});
}

TEST(FillTriangle, UpperAndLowerPartsShareTheLongEdge) {
    Surface surface(40, 30);
    ExpectRows(RunsAfter(surface, {10, 10, 20, 20, 0, 20}),
               {{10, {10, 10, 1}}, {11, {9, 11, 3}}, {12, {8, 12, 5}}, {13, {7, 13, 7}}, {14, {6, 14, 9}},
                {15, {5, 15, 11}}, {16, {4, 16, 13}}, {17, {3, 17, 15}}, {18, {2, 18, 17}}, {19, {1, 19, 19}}});
    ExpectRows(RunsAfter(surface, {10, 0, 0, 4, 20, 8}),
               {{0, {10, 10, 1}}, {1, {7, 11, 5}}, {2, {5, 12, 8}}, {3, {2, 13, 12}}, {4, {0, 15, 16}},
                {5, {5, 16, 12}}, {6, {10, 17, 8}}, {7, {15, 18, 4}}});
}

TEST(FillTriangle, TheVertexOrderDoesNotChangeThePicture) {
    Surface surface(40, 30);
    const std::vector<RowRun> first = RunsAfter(surface, {10, 0, 0, 4, 20, 8});
    const Triangle orders[] = {{0, 4, 10, 0, 20, 8}, {20, 8, 0, 4, 10, 0}, {0, 4, 20, 8, 10, 0}};
    for (const Triangle& t : orders) EXPECT_EQ(RunsAfter(surface, t), first);
}

TEST(FillTriangle, ThreeVerticesOnOneRowFillNothing) {
    Surface surface(40, 30);
    const Triangle flats[] = {{5, 7, 5, 7, 5, 7}, {0, 7, 39, 7, 20, 7}, {-100, 3, 100, 3, 1, 3}};
    for (const Triangle& t : flats) ExpectRows(RunsAfter(surface, t), {});
}

TEST(FillTriangle, ARightEdgeBetweenMinusOneAndZeroFillsColumnZero) {
    // The right edge runs at x = -0.5 on rows 1 and 3 and touches 0 on row 2; the left edge stays at -1.
    Surface surface(8, 8);
    ExpectRows(RunsAfter(surface, {-1, 0, 0, 2, -1, 4}), {{1, {0, 0, 1}}, {2, {0, 0, 1}}, {3, {0, 0, 1}}});
}

TEST(FillTriangle, RowsAboveTheSurfaceStillAdvanceTheEdges) {
    // Cut at the top, the triangle keeps exactly the rows it has when drawn whole 10 rows lower.
    Surface whole(40, 40);
    const std::vector<RowRun> lower = RunsAfter(whole, {17, 0, 0, 23, 33, 31});
    Surface cut(40, 30);
    const std::vector<RowRun> upper = RunsAfter(cut, {17, -10, 0, 13, 33, 21});
    for (int row = 0; row < 30; ++row) EXPECT_EQ(upper[row], lower[row + 10]) << "row " << row;
}

TEST(FillTriangle, ClipsAtEverySideAndFarAway) {
    Surface surface(10, 10);
    const std::vector<RowRun> big = RunsAfter(surface, {-50, -50, 100, 5, -50, 60});
    for (int row = 0; row < 10; ++row) EXPECT_EQ(big[row], (RowRun{0, 9, 10})) << row;
    // Vertices near the ends of the int range: no overflow in the edge steps, still clipped exactly.
    constexpr int kFar = 2000000000;
    ExpectRows(RunsAfter(surface, {-kFar, -kFar, kFar, -kFar, -kFar, -kFar + 2}), {});
    const RowRun full{0, 9, 10};
    ExpectRows(RunsAfter(surface, {-kFar, 0, kFar, 5, 0, 10}),
               {{3, full}, {4, full}, {5, full}, {6, full}, {7, full}, {8, full}, {9, full}});
}

}  // namespace
}  // namespace zubo
