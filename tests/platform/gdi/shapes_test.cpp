#include <gtest/gtest.h>

#include "platform/api/gdi.h"
#include "tests/platform/gdi/gdi_test_bitmap.h"

namespace zubo {
namespace {

constexpr COLORREF kInk = RGB(10, 200, 30);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A bitmap whose DC draws with a pen of the given width and a brush, both of kInk unless told.
class ShapeTarget : public test::TestBitmap {
public:
    ShapeTarget(int width, int height, int penWidth = 0, COLORREF penColour = kInk, COLORREF brushColour = kInk)
        : TestBitmap(width, height) {
        pen_ = CreatePen(PS_SOLID, penWidth, penColour);
        brush_ = CreateSolidBrush(brushColour);
        oldPen_ = SelectObject(dc(), pen_);
        oldBrush_ = SelectObject(dc(), brush_);
    }
    ~ShapeTarget() {
        SelectObject(dc(), oldPen_);
        SelectObject(dc(), oldBrush_);
        DeleteObject(pen_);
        DeleteObject(brush_);
    }
    HBRUSH brush() const { return brush_; }
    std::string Ink() const { return Picture(kInk); }

private:
    HPEN pen_, oldPen_;
    HBRUSH brush_, oldBrush_;
};

TEST(Shapes, PolylineLeavesOutItsLastPixel) {
    struct Case {
        std::vector<POINT> points;
        const char* picture;
    } const cases[] = {
        {{{0, 0}, {4, 0}}, "####.\n.....\n.....\n"},
        {{{4, 2}, {0, 2}}, ".....\n.....\n.####\n"},
        {{{0, 0}, {2, 2}}, "#....\n.#...\n.....\n"},
        {{{0, 0}, {4, 2}}, "##...\n..##.\n.....\n"},
        {{{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}, "###..\n#.#..\n###..\n"},
        {{{1, 1}, {1, 1}}, ".....\n.....\n.....\n"},
    };
    for (const Case& c : cases) {
        ShapeTarget target(5, 3);
        EXPECT_TRUE(Polyline(target.dc(), c.points.data(), static_cast<int>(c.points.size())));
        EXPECT_EQ(target.Ink(), c.picture);
    }
}

TEST(Shapes, WidePenStampsADiscOnEveryPixel) {
    ShapeTarget point(7, 7, 3);
    const POINT dot[] = {{3, 3}, {4, 4}};
    Polyline(point.dc(), dot, 2);
    EXPECT_EQ(point.Ink(), ".......\n.......\n..###..\n..###..\n..###..\n.......\n.......\n");
    ShapeTarget line(7, 7, 5);
    const POINT across[] = {{2, 3}, {4, 3}};
    Polyline(line.dc(), across, 2);
    EXPECT_EQ(line.Ink(), ".......\n.####..\n######.\n######.\n######.\n.####..\n.......\n");
}

TEST(Shapes, FillRectExcludesRightAndBottomAndIsClipped) {
    ShapeTarget target(4, 3);
    const RECT rect{1, 1, 3, 2};
    EXPECT_EQ(FillRect(target.dc(), &rect, target.brush()), 1);
    EXPECT_EQ(target.Ink(), "....\n.##.\n....\n");
    const RECT beyond{-5, 2, 99, 99};
    FillRect(target.dc(), &beyond, target.brush());
    EXPECT_EQ(target.Ink(), "....\n.##.\n####\n");
}

TEST(Shapes, EllipseFillsTheBoxLessItsRightAndBottomEdges) {
    ShapeTarget target(8, 8);
    EXPECT_TRUE(Ellipse(target.dc(), 1, 1, 7, 7));
    EXPECT_EQ(target.Ink(),
              "........\n"
              "..####..\n"
              ".######.\n"
              ".######.\n"
              ".######.\n"
              ".######.\n"
              "..####..\n"
              "........\n");
}

TEST(Shapes, EllipseOutlineUsesThePenAndFillUsesTheBrush) {
    ShapeTarget target(6, 6, 1, kRed, kBlue);
    Ellipse(target.dc(), 0, 0, 6, 6);
    EXPECT_EQ(target.Picture(kBlue), "......\n.####.\n.####.\n.####.\n.####.\n......\n");
    EXPECT_EQ(target.Picture(kRed), ".####.\n#....#\n#....#\n#....#\n#....#\n.####.\n");
}

TEST(Shapes, PolygonFillsPixelCentresInsideAndOutlinesEveryEdge) {
    ShapeTarget target(6, 6, 0, kRed, kBlue);
    const POINT square[] = {{1, 1}, {4, 1}, {4, 4}, {1, 4}};
    EXPECT_TRUE(Polygon(target.dc(), square, 4));
    EXPECT_EQ(target.Picture(kRed), "......\n.####.\n.#..#.\n.#..#.\n.####.\n......\n");
    EXPECT_EQ(target.Picture(kBlue), "......\n......\n..##..\n..##..\n......\n......\n");
}

TEST(Shapes, TriangleFillStopsShortOfItsSlopedRightEdge) {
    ShapeTarget target(6, 6, 0, kRed, kBlue);
    const POINT triangle[] = {{0, 0}, {4, 0}, {0, 4}};
    Polygon(target.dc(), triangle, 3);
    EXPECT_EQ(target.Picture(kRed), "#####.\n#..#..\n#.#...\n##....\n#.....\n......\n");
    EXPECT_EQ(target.Picture(kBlue), "......\n.#....\n......\n......\n......\n......\n");
}

TEST(Shapes, ClipRegionLimitsEveryShapeUntilReset) {
    ShapeTarget target(6, 4);
    HRGN region = CreateRectRgn(1, 1, 3, 3);
    EXPECT_EQ(SelectClipRgn(target.dc(), region), SIMPLEREGION);
    DeleteObject(region);  // the DC keeps its own copy
    const RECT all{0, 0, 6, 4};
    FillRect(target.dc(), &all, target.brush());
    Ellipse(target.dc(), 0, 0, 6, 4);
    EXPECT_EQ(target.Ink(), "......\n.##...\n.##...\n......\n");
    EXPECT_EQ(SelectClipRgn(target.dc(), nullptr), SIMPLEREGION);
    FillRect(target.dc(), &all, target.brush());
    EXPECT_EQ(target.Ink(), "######\n######\n######\n######\n");
}

TEST(Shapes, FarCoordinatesAreClippedWithoutOverflow) {
    ShapeTarget target(4, 2, 2);
    const POINT far[] = {{-2000000000, 0}, {2000000000, 0}, {2000000000, 1}, {-2000000000, 1}};
    Polyline(target.dc(), far, 4);
    Polygon(target.dc(), far, 4);
    EXPECT_EQ(target.Ink(), "####\n####\n");
    EXPECT_FALSE(Ellipse(target.dc(), -2000000000, 0, 2000000000, 2));
}

}  // namespace
}  // namespace zubo
