/*
 * Checks the masks that decide which pixels of the 240 by 320 screen a widget window shows, and
 * the rectangles made from them. DialShape and BackgroundShape each give one flag per pixel,
 * stored row by row, and ShapeRectangles turns such a mask into window rectangles for a scale and
 * an offset. The tests compare the masks with circles and walls worked out separately here, then
 * paint the rectangles onto a counting grid to compare them with the mask. RoundBackground
 * supplies the picture shared by the skin tests.
 */
#include "platform/host/window/widget_shape.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace zubo::host {
namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 320;

// The columns of row y that the shape shows, as runs of first and past-the-last column.
std::vector<std::pair<int, int>> Runs(const WidgetShape& shape, int y) {
    // Runs are half-open, so a shown pixel extends the last run when its column equals that run's
    // end; otherwise it starts a new one. Columns 109 to 130 shown give the single run 109, 131.
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < kWidth; ++x) {
        if (!shape[static_cast<std::size_t>(y * kWidth + x)]) continue;
        if (!runs.empty() && runs.back().second == x) {
            ++runs.back().second;
        } else {
            runs.emplace_back(x, x + 1);
        }
    }
    return runs;
}

using RunList = std::vector<std::pair<int, int>>;

TEST(WidgetShape, TheDialIsTheCircleOfPixelCentresWithin120OfTheScreensMiddle) {
    const WidgetShape dial = DialShape();
    const struct Case {
        int row;
        RunList runs;
    } cases[] = {
        {0, {}},          {39, {}},          {40, {{109, 131}}}, {41, {{101, 139}}},
        {100, {{16, 224}}}, {159, {{0, 240}}}, {160, {{0, 240}}}, {279, {{109, 131}}},
        {280, {}},        {319, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Runs(dial, c.row), c.runs) << "row " << c.row;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const std::size_t pixel = static_cast<std::size_t>(y * kWidth + x);
            // Turning the screen half round must give the same mask, so pixel 0, 0 is compared
            // with 239, 319. This catches a middle that is off by half a pixel, which the sampled
            // rows might miss.
            ASSERT_EQ(dial[pixel], dial[static_cast<std::size_t>((kHeight - 1 - y) * kWidth + kWidth - 1 - x)]) << x << "," << y;
        }
    }
}

// A background of the outside colour with a disc of another colour whose middle holds a pocket of
// the outside colour, a separate patch of the outside colour closed off in a corner by a wall, and
// a pixel of the outside colour that touches the outside only across a corner.
std::vector<std::uint32_t> RoundBackground() {
    constexpr std::uint32_t kOutside = 0x28C878;
    constexpr std::uint32_t kDisc = 0xFAF00A;
    std::vector<std::uint32_t> rgb(kWidth * kHeight, kOutside);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool inDisc = (x - 120) * (x - 120) + (y - 160) * (y - 160) <= 60 * 60;
            // The pocket lies wholly inside the disc: its farthest corner, 115, 130, is at a
            // squared distance of 925 against 3600. No path of the outside colour leads out of it.
            const bool inPocket = x >= 115 && x < 125 && y >= 130 && y < 140;
            if (inDisc && !inPocket) rgb[static_cast<std::size_t>(y * kWidth + x)] = kDisc;
        }
    }
    // A wall closing off the bottom-right corner: the corner is still joined to the edges.
    for (int i = 0; i < 20; ++i) {
        // The wall runs along row 299 from column 220 and down column 219 from row 300, leaving a
        // 20 by 20 patch that still touches the right and bottom edges.
        rgb[static_cast<std::size_t>(299 * kWidth + 220 + i)] = kDisc;
        rgb[static_cast<std::size_t>((300 + i) * kWidth + 219)] = kDisc;
    }
    // (10, 10) is boxed in by disc-coloured pixels on its four sides.
    for (const auto& [x, y] : {std::pair{9, 10}, {11, 10}, {10, 9}, {10, 11}}) rgb[static_cast<std::size_t>(y * kWidth + x)] = kDisc;
    return rgb;
}

TEST(WidgetShape, ASkinShowsAllOfItsBackgroundButTheTopLeftColourJoinedToTheEdges) {
    const WidgetShape shape = BackgroundShape(RoundBackground());
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // The pocket is deliberately not taken out here: it has the outside colour but no way
            // to an edge, so it must be shown. The walled corner must be hidden, which a fill
            // started only from the top-left pixel would not do.
            const bool inDisc = (x - 120) * (x - 120) + (y - 160) * (y - 160) <= 60 * 60;
            // Pixel 10, 10 and its four neighbours, those at a distance of one step. Its diagonal
            // neighbours are hidden, so this fails if the fill passes across corners.
            const bool boxed = (x == 10 && y == 10) || (std::abs(x - 10) + std::abs(y - 10) == 1);
            const bool wall = (y == 299 && x >= 220) || (x == 219 && y >= 300);
            const bool shown = inDisc || boxed || wall;
            ASSERT_EQ(shape[static_cast<std::size_t>(y * kWidth + x)], shown) << x << "," << y;
        }
    }
}

TEST(WidgetShape, ABackgroundOfOneColourOrOfAnotherSizeShowsInFull) {
    // Removing the top-left colour would leave nothing of a one-colour picture, so the whole
    // screen is shown instead.
    EXPECT_TRUE(IsWholeScreen(BackgroundShape(std::vector<std::uint32_t>(kWidth * kHeight, 0x123456))));
    EXPECT_TRUE(IsWholeScreen(BackgroundShape(std::vector<std::uint32_t>(25, 0x123456))));
    EXPECT_FALSE(IsWholeScreen(BackgroundShape(RoundBackground())));
    EXPECT_FALSE(IsWholeScreen(DialShape()));
}

TEST(WidgetShape, RectanglesCoverExactlyTheShownPixelsScaledAndPlaced) {
    const struct Case {
        WidgetShape shape;
        ScreenPlacement placement;
    } cases[] = {
        {DialShape(), {2, 0, 0}},
        {BackgroundShape(RoundBackground()), {3, 5, 7}},
        {WidgetShape(kWidth * kHeight, true), {1, 0, 0}},
    };
    for (const Case& c : cases) {
        const int scale = c.placement.scale;
        const int width = c.placement.left + kWidth * scale;
        const int height = c.placement.top + kHeight * scale;
        // Counts how often each window pixel is covered, so overlapping rectangles show up as 2
        // and gaps as 0. The grid includes the left and top margins: scale 3 at offset 5, 7 makes
        // it 725 by 967.
        std::vector<int> covered(static_cast<std::size_t>(width * height), 0);
        const std::vector<WindowRect> rectangles = ShapeRectangles(c.shape, c.placement);
        for (const WindowRect& rect : rectangles) {
            for (int y = rect.y; y < rect.y + rect.height; ++y) {
                for (int x = rect.x; x < rect.x + rect.width; ++x) ++covered[static_cast<std::size_t>(y * width + x)];
            }
        }
        int wrong = 0;
        // Stops after five wrong pixels, as one misplaced rectangle could otherwise report
        // thousands.
        for (int y = 0; y < height && wrong < 5; ++y) {
            for (int x = 0; x < width && wrong < 5; ++x) {
                const int deviceX = (x - c.placement.left) / scale;
                const int deviceY = (y - c.placement.top) / scale;
                // The margins need their own test because integer division rounds towards zero:
                // with left 5 and scale 3, x = 4 gives -1 / 3 = 0, which looks like column 0. It
                // also keeps negative indexes away from the mask in the line below.
                const bool onScreen = x >= c.placement.left && y >= c.placement.top;
                const int expected = onScreen && c.shape[static_cast<std::size_t>(deviceY * kWidth + deviceX)] ? 1 : 0;
                if (covered[static_cast<std::size_t>(y * width + x)] != expected) {
                    ++wrong;
                    ADD_FAILURE() << "window pixel (" << x << ", " << y << ") covered "
                                  << covered[static_cast<std::size_t>(y * width + x)] << " times, expected " << expected;
                }
            }
        }
    }
    // Rows alike merge: a full screen is one rectangle.
    EXPECT_EQ(ShapeRectangles(WidgetShape(kWidth * kHeight, true), {2, 0, 0}).size(), 1u);
}

}  // namespace
}  // namespace zubo::host
