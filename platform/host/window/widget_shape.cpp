/*
 * Works out which device pixels a widget window shows, one flag per pixel, and turns the flags
 * into window rectangles. The flags come from a circle test, or from a flood fill that starts at
 * the picture's edges and is then inverted. The rectangles are built row by row from runs of set
 * flags, and equal neighbouring rows are merged to keep their number down.
 */
#include "platform/host/window/widget_shape.h"

#include <algorithm>

#include "platform/core/device.h"

namespace zubo::host {

namespace {

constexpr int kWidth = device::kScreenWidth;
constexpr int kHeight = device::kScreenHeight;
constexpr int kDialRadius = 120;

// Marks the pixels of the top-left pixel's colour that reach an edge through that colour.
std::vector<bool> FillOutside(const std::vector<std::uint32_t>& rgb) {
    // The picture must have the screen's full size, which BackgroundShape checks first; neither
    // front nor the indexes below are checked here.
    const std::uint32_t colour = rgb.front();
    std::vector<bool> outside(rgb.size(), false);
    // A stack of its own instead of recursion, which could go as deep as the number of pixels in
    // the outside.
    std::vector<int> pending;
    // A pixel is marked when it is queued, not when it is taken out, so none is queued twice and
    // the fill comes to an end.
    const auto reach = [&](int x, int y) {
        const int index = y * kWidth + x;
        if (outside[static_cast<std::size_t>(index)] || rgb[static_cast<std::size_t>(index)] != colour) return;
        outside[static_cast<std::size_t>(index)] = true;
        pending.push_back(index);
    };
    // Every edge pixel is tried as a start, so an outside that the picture cuts into separate
    // parts is still found whole.
    for (int x = 0; x < kWidth; ++x) reach(x, 0), reach(x, kHeight - 1);
    for (int y = 0; y < kHeight; ++y) reach(0, y), reach(kWidth - 1, y);
    while (!pending.empty()) {
        const int index = pending.back();
        pending.pop_back();
        const int x = index % kWidth;
        const int y = index / kWidth;
        if (x > 0) reach(x - 1, y);
        if (x + 1 < kWidth) reach(x + 1, y);
        if (y > 0) reach(x, y - 1);
        if (y + 1 < kHeight) reach(x, y + 1);
    }
    return outside;
}

// The runs of shown pixels on row y, as pairs of first and past-the-last column.
std::vector<std::pair<int, int>> RowRuns(const WidgetShape& shape, int y) {
    std::vector<std::pair<int, int>> runs;
    const std::size_t row = static_cast<std::size_t>(y) * kWidth;
    for (int x = 0; x < kWidth;) {
        if (!shape[row + static_cast<std::size_t>(x)]) {
            ++x;
            continue;
        }
        const int first = x;
        while (x < kWidth && shape[row + static_cast<std::size_t>(x)]) ++x;
        runs.emplace_back(first, x);
    }
    return runs;
}

}  // namespace

WidgetShape DialShape() {
    WidgetShape shape(device::kScreenPixels, false);
    constexpr int kDiameter = 2 * kDialRadius;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Distances are doubled to keep the half-pixel centres in whole numbers. Column 0 on
            // row 160 gives dx -239 and dy 1, and 57121 + 1 is within 240 * 240 = 57600, so it
            // shows.
            const int dx = 2 * x + 1 - kWidth;
            const int dy = 2 * y + 1 - kHeight;
            shape[static_cast<std::size_t>(y * kWidth + x)] = dx * dx + dy * dy <= kDiameter * kDiameter;
        }
    }
    return shape;
}

WidgetShape BackgroundShape(const std::vector<std::uint32_t>& rgb) {
    // A picture of another size cannot be matched pixel for pixel, so the whole screen shows.
    if (rgb.size() != static_cast<std::size_t>(device::kScreenPixels)) return WidgetShape(device::kScreenPixels, true);
    WidgetShape shape = FillOutside(rgb);
    shape.flip();
    if (std::none_of(shape.begin(), shape.end(), [](bool shown) { return shown; })) shape.assign(shape.size(), true);
    return shape;
}

bool IsWholeScreen(const WidgetShape& shape) {
    return std::all_of(shape.begin(), shape.end(), [](bool shown) { return shown; });
}

std::vector<WindowRect> ShapeRectangles(const WidgetShape& shape, const ScreenPlacement& placement) {
    std::vector<WindowRect> rectangles;
    std::vector<std::pair<int, int>> above;
    std::size_t aboveFirst = 0;  // where the rectangles of the row above begin
    for (int y = 0; y < kHeight; ++y) {
        std::vector<std::pair<int, int>> runs = RowRuns(shape, y);
        // Only a row with exactly the same runs extends the rectangles above; one changed run
        // starts new ones for the whole row. An empty row clears above, so equal runs after a gap
        // begin anew.
        if (!runs.empty() && runs == above) {
            // Merged rows add no rectangles, so those from aboveFirst on still belong to the row
            // above. Three equal rows at scale 2 end up 6 high.
            for (std::size_t i = aboveFirst; i < rectangles.size(); ++i) rectangles[i].height += placement.scale;
            continue;
        }
        aboveFirst = rectangles.size();
        for (const auto& [first, end] : runs) {
            rectangles.push_back({placement.left + first * placement.scale, placement.top + y * placement.scale,
                                  (end - first) * placement.scale, placement.scale});
        }
        above = std::move(runs);
    }
    return rectangles;
}

}  // namespace zubo::host
