/*
 * Converts rows of blue, green, red bytes with ChannelPixels and compares each 16-bit result with
 * MakePixel under five display formats. A buffer of 768 source pixels, three for each level, is
 * built once. Rows of each width are then cut from it one after the other.
 */
#include "framework/gdi/bgr_to_pixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/graphics/pixel.h"
#include "tests/framework/graphics/display_format.h"

namespace zubo {
namespace {

// Rows of every width up to 40 and the screen's, whose pixels run through all 256 levels of every
// channel and mixed colours: each converted pixel must be MakePixel's value for it.
TEST(BgrToPixels, RowsConvertExactlyAsMakePixelInEveryLayout) {
    const DWORD formats[] = {testing::kFormat565, testing::kFormat555, kfDirect, 0, kfDirect565 | kfDirect555};
    std::vector<std::uint8_t> bgr(3 * 256 * 3);
    for (int level = 0; level < 256; ++level) {
        // 167 is odd, so mixed takes each of the 256 values once as level runs, in another order:
        // level 1 gives 180, level 2 gives 91.
        const int mixed = (level * 167 + 13) & 0xFF;
        const std::uint8_t pixels[3][3] = {{static_cast<std::uint8_t>(level), 0, 0},
                                           {static_cast<std::uint8_t>(mixed), static_cast<std::uint8_t>(level), 0},
                                           {static_cast<std::uint8_t>(255 - level), static_cast<std::uint8_t>(mixed),
                                            static_cast<std::uint8_t>(level)}};
        for (int k = 0; k < 3; ++k) {
            for (int c = 0; c < 3; ++c) bgr[3 * (3 * level + k) + c] = pixels[k][c];
        }
    }
    for (const DWORD format : formats) {
        const testing::ScopedDisplayFormat display(format);
        // Made after the display format is set and anew for each, so that no converter serves two
        // formats.
        const ChannelPixels makePixel;
        std::vector<int> widths = {240, 256 * 3};
        for (int width = 0; width <= 40; ++width) widths.push_back(width);
        for (const int width : widths) {
            // Width 0 steps over the whole buffer and so runs once; a step of 0 would never end.
            for (int start = 0; start + width <= 256 * 3; start += width > 0 ? width : 256 * 3) {
                // The extra element holds a marker that a write past the row would destroy.
                std::vector<std::uint16_t> row(static_cast<std::size_t>(width) + 1, 0xBEEF);
                makePixel.ConvertRow(bgr.data() + 3 * start, row.data(), width);
                for (int x = 0; x < width; ++x) {
                    const std::uint8_t* p = &bgr[3 * (start + x)];
                    ASSERT_EQ(row[x], MakePixel(p[2], p[1], p[0])) << "format " << format << " width " << width << " pixel " << start + x;
                }
                ASSERT_EQ(row[width], 0xBEEF) << "written past the row of width " << width;
            }
        }
    }
}

}  // namespace
}  // namespace zubo
