#include <algorithm>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "clock/skin_rules.h"

namespace zubo {
namespace {

constexpr std::uint16_t kGreen = 0x07E0;

struct Marked {
    int x;
    int y;
};

struct Expected {
    int x;
    int y;
    std::uint16_t value;
};

struct Case {
    const char* name;
    int width;
    int height;
    int left, top, columns, rows;
    std::vector<Marked> markers;
    int count;
    int pivotX;
    int pivotY;
    std::vector<Expected> after;
};

// Every pixel holds a number from its index, never green, so a replaced marker shows where its
// value came from.
std::uint16_t Numbered(int width, int x, int y) {
    return static_cast<std::uint16_t>((y * width + x) % 2011 + 1);
}

const Case kCases[] = {
    {"one marker at frame pixel (7, 52)", 30, 70, 3, 4, 15, 61, {{10, 56}}, 1, 7, 52,
     {{10, 56, Numbered(30, 11, 56)}}},
    {"two markers in rows: the lower one counts, both are replaced", 30, 70, 3, 4, 15, 61,
     {{10, 56}, {5, 20}}, 2, 7, 52,
     {{10, 56, Numbered(30, 11, 56)}, {5, 20, Numbered(30, 6, 20)}}},
    {"side by side: the right one counts, the left one stays green", 30, 70, 3, 4, 15, 61,
     {{8, 30}, {9, 30}}, 2, 6, 26, {{8, 30, kGreen}, {9, 30, Numbered(30, 10, 30)}}},
    {"column 239 takes the first pixel of the next row", 240, 320, 0, 0, 240, 320, {{239, 100}},
     1, 239, 100, {{239, 100, Numbered(240, 0, 101)}}},
    {"the very last pixel takes its left neighbour", 240, 320, 0, 0, 240, 320, {{239, 319}}, 1,
     239, 319, {{239, 319, Numbered(240, 238, 319)}}},
    {"markers outside the rectangle are left alone", 30, 70, 3, 4, 15, 61, {{2, 10}, {18, 10}},
     0, 0, 0, {{2, 10, kGreen}, {18, 10, kGreen}}},
    {"a rectangle past the image is cut to it", 8, 8, 4, 4, 100, 100, {{7, 7}}, 1, 3, 3,
     {{7, 7, Numbered(8, 6, 7)}}},
};

TEST(SkinMarkers, LastMarkerGivesThePositionAndEveryMarkerIsReplaced) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Surface image(c.width, c.height);
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) image.pixels[y * c.width + x] = Numbered(c.width, x, y);
        }
        for (const Marked& m : c.markers) image.pixels[m.y * c.width + m.x] = kGreen;
        const MarkerScan scan = ReplaceMarkers(image, c.left, c.top, c.columns, c.rows, kGreen);
        EXPECT_EQ(scan.count, c.count);
        if (c.count > 0) {
            EXPECT_EQ(scan.lastX, c.pivotX);
            EXPECT_EQ(scan.lastY, c.pivotY);
        }
        for (const Expected& e : c.after) {
            EXPECT_EQ(image.pixels[e.y * c.width + e.x], e.value) << e.x << ", " << e.y;
        }
    }
}

}  // namespace
}  // namespace zubo
