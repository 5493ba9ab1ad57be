/*
 * Checks ReplaceMarkers, which finds marker pixels in a rectangle of an image, overwrites them and
 * reports how many there were and where. Hand-made cases fix the rules for neighbours, edges and
 * clipping. A second test then compares the function with PlainScan, a simple reference, on
 * generated images. Both scans change the image they read, so each gets a surface of its own.
 */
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

// The pivot counts from the rectangle's corner, while markers and the pixels checked afterwards
// use image coordinates. With left 3 and top 4, a marker at (10, 56) gives (7, 52).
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
    // Values run from 1 to 2011, below green's 2016, and neighbours in index order always differ.
    return static_cast<std::uint16_t>((y * width + x) % 2011 + 1);
}

// Side by side, (8, 30) is visited first and copies the still green (9, 30), which then takes the
// value of (10, 30). Hence both count, but the left one stays green.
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
        // Without a marker there is no position to compare.
        if (c.count > 0) {
            EXPECT_EQ(scan.lastX, c.pivotX);
            EXPECT_EQ(scan.lastY, c.pivotY);
        }
        for (const Expected& e : c.after) {
            EXPECT_EQ(image.pixels[e.y * c.width + e.x], e.value) << e.x << ", " << e.y;
        }
    }
}

// The scan pixel by pixel, as written out in the rules: what the scan that passes over blocks of
// pixels without a marker must do exactly.
MarkerScan PlainScan(Surface& image, int left, int top, int columns, int rows, std::uint16_t marker) {
    MarkerScan scan;
    const long last = static_cast<long>(image.width) * image.height - 1;
    // Only the loop bounds are clipped; positions still count from the rectangle's own corner.
    // With left -3, a marker in column 0 is reported at x = 3.
    for (int y = std::max(top, 0); y < std::min(top + rows, image.height); ++y) {
        for (int x = std::max(left, 0); x < std::min(left + columns, image.width); ++x) {
            const long index = static_cast<long>(y) * image.width + x;
            if (image.pixels[index] != marker) continue;
            // Changing the image during the scan is part of the rule, since a later pixel may
            // already have been copied from. The next index may lie in the next row; only the last
            // pixel looks back.
            image.pixels[index] = image.pixels[index < last ? index + 1 : index - 1];
            if (scan.count++ == 0) scan.firstX = x - left, scan.firstY = y - top;
            scan.lastX = x - left;
            scan.lastY = y - top;
        }
    }
    return scan;
}

TEST(SkinMarkers, ScanMatchesThePixelByPixelScanOnVariedImages) {
    struct Shape {
        // The shape at (-3, -2) reaches past all four edges of its image.
        int width, height, left, top, columns, rows;
    } const shapes[] = {{240, 320, 0, 0, 240, 320}, {54, 112, 1, 1, 24, 110}, {54, 112, 27, 3, 9, 100},
                        {37, 5, -3, -2, 50, 9},     {17, 17, 1, 0, 16, 17},     {16, 3, 0, 0, 16, 3}};
    // Markers one in a hundred thousand up to one in two, alone and in runs that cross blocks.
    const unsigned densities[] = {100000, 300, 17, 2};
    unsigned seed = 12345;
    // The seed is fixed, so every run sees the same images. The low 8 bits are dropped because
    // they repeat quickly in such a generator.
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
    for (const Shape& shape : shapes) {
        for (unsigned density : densities) {
            SCOPED_TRACE(::testing::Message() << shape.width << "x" << shape.height << " density " << density);
            Surface fast(shape.width, shape.height);
            Surface plain(shape.width, shape.height);
            const int size = shape.width * shape.height;
            for (int k = 0; k < size; ++k) fast.pixels[k] = static_cast<std::uint16_t>(next() % 0xFFFF);
            for (int k = 0; k < size; ++k) {
                const unsigned roll = next();
                if (roll % density != 0) continue;
                // Paints 1 to 5 pixels: with density 17 a roll of 34 gives 34 / 17 % 5 = 2, hence
                // 3. The bound on k cuts a run at the end of the image.
                for (int run = static_cast<int>(roll / density % 5); run >= 0 && k < size; --run) fast.pixels[k++] = kGreen;
            }
            // Copied once the markers are in and before either scan changes its image.
            std::copy(fast.pixels, fast.pixels + size, plain.pixels);
            const MarkerScan got = ReplaceMarkers(fast, shape.left, shape.top, shape.columns, shape.rows, kGreen);
            const MarkerScan want = PlainScan(plain, shape.left, shape.top, shape.columns, shape.rows, kGreen);
            EXPECT_EQ(got.count, want.count);
            EXPECT_EQ(got.firstX, want.firstX);
            EXPECT_EQ(got.firstY, want.firstY);
            EXPECT_EQ(got.lastX, want.lastX);
            EXPECT_EQ(got.lastY, want.lastY);
            // Compares the whole image, so a change outside the rectangle fails too.
            EXPECT_TRUE(std::equal(fast.pixels, fast.pixels + size, plain.pixels));
        }
    }
}

}  // namespace
}  // namespace zubo
