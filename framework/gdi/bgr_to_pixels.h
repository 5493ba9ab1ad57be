#pragma once
// Rows of blue, green, red bytes turned into pixel values with MakePixel, many pixels at a time.
#include <array>
#include <cstdint>

#include "platform/api/types.h"

namespace zubo {

// MakePixel's value for every 8-bit level of each channel, in the layout g_displayProps names when
// made. For channels 0 ... 255 the three fields of every layout never overlap, so MakePixel(r, g, b)
// is exactly the OR of the three entries.
class ChannelPixels {
public:
    ChannelPixels();
    // The tables of the layout g_displayProps names now, made again only when its format changes.
    static const ChannelPixels& OfCurrentLayout();

    std::uint16_t operator()(int red, int green, int blue) const {
        return static_cast<std::uint16_t>(red_[red & 0xFF] | green_[green & 0xFF] | blue_[blue & 0xFF]);
    }
    // Converts width pixels of bgr (3 bytes each) into row; the same values as operator() gives.
    void ConvertRow(const std::uint8_t* bgr, std::uint16_t* row, int width) const;

private:
    enum class Formula { Table, Rgb565, Rgb555 };
    Formula FormulaOfTables() const;

    std::array<std::uint16_t, 256> red_{}, green_{}, blue_{};
    Formula formula_ = Formula::Table;
};

}  // namespace zubo
