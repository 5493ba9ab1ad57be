/*
 * Draws lines, rectangles, ellipses and polygons into small bitmaps and compares them, pixel by
 * pixel, with pictures written as text. ShapeTarget supplies a DC with pen and brush already
 * selected; giving them different colours lets a test read outline and fill apart from a single
 * drawing. Polygon filling is checked twice: against hand-written triangles, and against a flood
 * fill from the border over a whole grid of corner positions. The last tests cover clip regions
 * and coordinates near the limits of a 32-bit integer.
 */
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
    // A pen width of 0 still draws a line one pixel wide, as the polyline pictures show.
    ShapeTarget(int width, int height, int penWidth = 0, COLORREF penColour = kInk, COLORREF brushColour = kInk)
        : TestBitmap(width, height) {
        pen_ = CreatePen(PS_SOLID, penWidth, penColour);
        brush_ = CreateSolidBrush(brushColour);
        oldPen_ = SelectObject(dc(), pen_);
        oldBrush_ = SelectObject(dc(), brush_);
    }
    // Runs before the base destructor, so the DC is still alive to take its old pen and brush
    // back; the new ones are deleted once the DC has let go of them.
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
        // A segment stops short of its end point, and the next one starts there, so the joints of
        // the closed square are still drawn. From (0, 0) to (4, 2) the line passes y = 0.5 at x =
        // 1 and y = 1.5 at x = 3 and takes the smaller row both times, giving two pixels on row 0
        // and two on row 1. A segment of no length draws nothing.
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
    // The end point is left out, so this segment draws the single pixel (3, 3) and shows the bare
    // stamp: 3 x 3 for a pen of width 3.
    const POINT dot[] = {{3, 3}, {4, 4}};
    Polyline(point.dc(), dot, 2);
    EXPECT_EQ(point.Ink(), ".......\n.......\n..###..\n..###..\n..###..\n.......\n.......\n");
    ShapeTarget line(7, 7, 5);
    // Pixels (2, 3) and (3, 3) are drawn. The stamp of width 5 is a 5 x 5 square without its
    // corners, so the two together cover columns 0 to 5 on the middle rows and 1 to 4 on rows 1
    // and 5.
    const POINT across[] = {{2, 3}, {4, 3}};
    Polyline(line.dc(), across, 2);
    EXPECT_EQ(line.Ink(), ".......\n.####..\n######.\n######.\n######.\n.####..\n.......\n");
}

TEST(Shapes, FillRectExcludesRightAndBottomAndIsClipped) {
    ShapeTarget target(4, 3);
    const RECT rect{1, 1, 3, 2};
    EXPECT_EQ(FillRect(target.dc(), &rect, target.brush()), 1);
    EXPECT_EQ(target.Ink(), "....\n.##.\n....\n");
    // Reaches past the bitmap on the left, right and bottom; what remains is row 2, columns 0 to
    // 3.
    const RECT beyond{-5, 2, 99, 99};
    FillRect(target.dc(), &beyond, target.brush());
    EXPECT_EQ(target.Ink(), "....\n.##.\n####\n");
}

TEST(Shapes, EllipseFillsTheBoxLessItsRightAndBottomEdges) {
    ShapeTarget target(8, 8);
    // The box from 1 to 7 covers columns and rows 1 to 6. Pen and brush share one colour here, so
    // the picture shows the whole shape.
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
    // The outline lies inside the box, on columns and rows 0 to 5, and the fill takes what is left
    // within it.
    Ellipse(target.dc(), 0, 0, 6, 6);
    EXPECT_EQ(target.Picture(kBlue), "......\n.####.\n.####.\n.####.\n.####.\n......\n");
    EXPECT_EQ(target.Picture(kRed), ".####.\n#....#\n#....#\n#....#\n#....#\n.####.\n");
}

TEST(Shapes, PolygonFillsPixelCentresInsideAndOutlinesEveryEdge) {
    ShapeTarget target(6, 6, 0, kRed, kBlue);
    // Four points are enough, since Polygon itself draws the closing edge from (1, 4) back to (1,
    // 1). The corners lie on the outline, which leaves columns and rows 2 and 3 for the fill.
    const POINT square[] = {{1, 1}, {4, 1}, {4, 4}, {1, 4}};
    EXPECT_TRUE(Polygon(target.dc(), square, 4));
    EXPECT_EQ(target.Picture(kRed), "......\n.####.\n.#..#.\n.#..#.\n.####.\n......\n");
    EXPECT_EQ(target.Picture(kBlue), "......\n......\n..##..\n..##..\n......\n......\n");
}

// The picture drawn with a red pen and a blue brush: 'o' outline, '#' fill, '.' untouched.
std::string OutlineAndFill(const ShapeTarget& target) {
    // Both pictures have the same rows and line breaks, so index k means the same pixel in each.
    const std::string outline = target.Picture(kRed);
    std::string rows = target.Picture(kBlue);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (outline[k] == '#') rows[k] = 'o';
    }
    return rows;
}

// Fill and outline share one grid: the fill reaches every pixel that the outline encloses and stops
// at a sloped right or bottom edge where the outline covers it.
TEST(Shapes, TrianglesOfEverySlopeMeetTheirOutline) {
    struct Case {
        POINT corners[3];
        // In the first picture the sloped edge runs from (8, 1) to (1, 8) and meets row 2 at x =
        // 7, so with the left edge at x = 1 the fill there is columns 2 to 6.
        const char* picture;
    } const cases[] = {
        {{{1, 1}, {8, 1}, {1, 8}},  // falling right edge
         "..........\n.oooooooo.\n.o#####o..\n.o####o...\n.o###o....\n.o##o.....\n.o#o......\n.oo.......\n.o........\n"},
        {{{8, 1}, {8, 8}, {1, 8}},  // falling left edge
         "..........\n........o.\n.......oo.\n......o#o.\n.....o##o.\n....o###o.\n...o####o.\n..o#####o.\n.oooooooo.\n"},
        {{{1, 1}, {8, 8}, {1, 8}},  // rising right edge
         "..........\n.o........\n.oo.......\n.o#o......\n.o##o.....\n.o###o....\n.o####o...\n.o#####o..\n.oooooooo.\n"},
        {{{1, 1}, {8, 1}, {8, 8}},  // rising left edge
         "..........\n.oooooooo.\n..o#####o.\n...o####o.\n....o###o.\n.....o##o.\n......o#o.\n.......oo.\n........o.\n"},
        {{{0, 1}, {8, 1}, {0, 5}},  // shallow right edge
         "..........\nooooooooo.\no####oo...\no##oo.....\nooo.......\no.........\n"},
        {{{8, 1}, {8, 5}, {0, 5}},  // shallow left edge
         "..........\n........o.\n......ooo.\n....oo##o.\n..oo####o.\nooooooooo.\n"},
        {{{1, 0}, {4, 0}, {1, 9}},  // steep right edge
         ".oooo.....\n.o##o.....\n.o#o......\n.o#o......\n.o#o......\n.oo.......\n.oo.......\n.oo.......\n"
         ".o........\n.o........\n"},
        {{{4, 0}, {4, 9}, {1, 9}},  // steep left edge
         "....o.....\n....o.....\n...oo.....\n...oo.....\n...oo.....\n..o#o.....\n..o#o.....\n..o#o.....\n"
         ".o##o.....\n.oooo.....\n"},
        {{{0, 0}, {9, 3}, {3, 9}},  // no edge along an axis
         "oo........\no#ooo.....\n.o###ooo..\n.o######oo\n.o######o.\n..o####o..\n..o###o...\n..o##o....\n"
         "...oo.....\n...o......\n"},
        {{{9, 0}, {0, 3}, {6, 9}},
         "........oo\n.....ooo#o\n..ooo###o.\noo######o.\n.o######o.\n..o####o..\n...o###o..\n....o##o..\n"
         ".....oo...\n......o...\n"},
    };
    for (const Case& c : cases) {
        const std::string picture = c.picture;
        // A row is 10 characters and a line break, so the length over 11 gives the height: 99
        // characters make 9 rows.
        ShapeTarget target(10, static_cast<int>(picture.size() / 11), 0, kRed, kBlue);
        EXPECT_TRUE(Polygon(target.dc(), c.corners, 3));
        EXPECT_EQ(OutlineAndFill(target), picture)
            << c.corners[0].x << "," << c.corners[0].y << " " << c.corners[1].x << "," << c.corners[1].y << " "
            << c.corners[2].x << "," << c.corners[2].y;
    }
}

// The pixels of a 4-connected way in from the picture's border that crosses no outline pixel.
std::vector<bool> OutsideOfOutline(const std::string& outline, int size) {
    std::vector<bool> outside(static_cast<std::size_t>(size * size), false);
    std::vector<int> todo;
    // Starts from the top and bottom rows and the left and right columns. Corners go in twice,
    // which does no harm because a pixel already marked is skipped when popped.
    for (int k = 0; k < size; ++k) todo.insert(todo.end(), {k, (size - 1) * size + k, k * size, k * size + size - 1});
    while (!todo.empty()) {
        const int at = todo.back();
        todo.pop_back();
        // The text has a line break after each row, so its rows are size + 1 apart while outside
        // packs them at size: with size 8, pixel 10 is (2, 1) and sits at 1 * 9 + 2 = 11 in the
        // text.
        if (outside[static_cast<std::size_t>(at)] || outline[static_cast<std::size_t>(at / size * (size + 1) + at % size)] == '#') continue;
        outside[static_cast<std::size_t>(at)] = true;
        const int x = at % size;
        const int y = at / size;
        // Steps go sideways, up and down but not diagonally, as a sloped outline may touch just at
        // pixel corners and a diagonal step would slip through it. The bounds also keep at - 1 and
        // at + 1 from wrapping into a neighbouring row.
        if (x > 0) todo.push_back(at - 1);
        if (x + 1 < size) todo.push_back(at + 1);
        if (y > 0) todo.push_back(at - size);
        if (y + 1 < size) todo.push_back(at + size);
    }
    return outside;
}

TEST(Shapes, NoTriangleLeavesAHoleOrSpillsPastItsOutline) {
    constexpr int kSize = 8;  // corners on the 6 x 6 grid from (1, 1), a free border around them
    ShapeTarget target(kSize, kSize, 0, kRed, kBlue);
    const RECT all{0, 0, kSize, kSize};
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    std::vector<POINT> grid;
    for (int y = 1; y < kSize - 1; ++y) {
        for (int x = 1; x < kSize - 1; ++x) grid.push_back({x, y});
    }
    int faults = 0;
    for (std::size_t a = 0; a < grid.size(); ++a) {
        for (std::size_t b = 0; b < grid.size(); ++b) {
            // Starting c after b leaves out the same triangle with b and c swapped, while a still
            // takes each corner in turn as the first: 36 * (35 * 34 / 2) = 21420 polygons. Corners
            // in one line are included and must give no fill. Once five faults are counted, no
            // further triangle is drawn.
            for (std::size_t c = b + 1; c < grid.size() && faults < 5; ++c) {
                if (a == b || a == c) continue;
                // Wipes the previous triangle, whose red and blue would otherwise be read as part
                // of this one.
                FillRect(target.dc(), &all, black);
                const POINT corners[] = {grid[a], grid[b], grid[c]};
                Polygon(target.dc(), corners, 3);
                const std::string outline = target.Picture(kRed);
                const std::string fill = target.Picture(kBlue);
                const std::vector<bool> outside = OutsideOfOutline(outline, kSize);
                for (int k = 0; k < kSize * kSize; ++k) {
                    const std::size_t at = static_cast<std::size_t>(k / kSize * (kSize + 1) + k % kSize);
                    // Outline pixels are not marked outside either, so they have to be ruled out
                    // separately. An enclosed pixel without fill is a hole, and a filled pixel
                    // that is not enclosed is a spill.
                    const bool enclosed = !outside[static_cast<std::size_t>(k)] && outline[at] != '#';
                    if (enclosed == (fill[at] == '#')) continue;
                    ADD_FAILURE() << (enclosed ? "hole" : "spill") << " at " << k % kSize << "," << k / kSize
                                  << " of " << corners[0].x << "," << corners[0].y << " " << corners[1].x << ","
                                  << corners[1].y << " " << corners[2].x << "," << corners[2].y;
                    ++faults;
                }
            }
        }
    }
    DeleteObject(black);
}

TEST(Shapes, ClipRegionLimitsEveryShapeUntilReset) {
    ShapeTarget target(6, 4);
    // Leaves columns and rows 1 and 2 open, the 2 x 2 block that both the rectangle and the
    // ellipse are cut down to.
    HRGN region = CreateRectRgn(1, 1, 3, 3);
    EXPECT_EQ(SelectClipRgn(target.dc(), region), SIMPLEREGION);
    DeleteObject(region);  // the DC keeps its own copy
    const RECT all{0, 0, 6, 4};
    FillRect(target.dc(), &all, target.brush());
    Ellipse(target.dc(), 0, 0, 6, 4);
    EXPECT_EQ(target.Ink(), "......\n.##...\n.##...\n......\n");
    // A null region lifts the clip, after which the same FillRect reaches the whole bitmap.
    EXPECT_EQ(SelectClipRgn(target.dc(), nullptr), SIMPLEREGION);
    FillRect(target.dc(), &all, target.brush());
    EXPECT_EQ(target.Ink(), "######\n######\n######\n######\n");
}

TEST(Shapes, FarCoordinatesAreClippedWithoutOverflow) {
    ShapeTarget target(4, 2, 2);
    // The long edges span 4000000000 pixels, more than a signed 32-bit integer can hold
    // (2147483647), so a plain int difference of their ends would overflow. They run along rows 0
    // and 1, which fills the bitmap.
    const POINT far[] = {{-2000000000, 0}, {2000000000, 0}, {2000000000, 1}, {-2000000000, 1}};
    Polyline(target.dc(), far, 4);
    Polygon(target.dc(), far, 4);
    EXPECT_EQ(target.Ink(), "####\n####\n");
    // An ellipse with a box this wide is refused and not clipped.
    EXPECT_FALSE(Ellipse(target.dc(), -2000000000, 0, 2000000000, 2));
}

}  // namespace
}  // namespace zubo
