#include "platform/host/terminal/terminal_sixel.h"

#include <algorithm>
#include <bitset>
#include <cstddef>
#include <cstring>
#include <vector>

namespace zubo::host {

namespace {

constexpr int kBandRows = 6;
// Runs at least this long are written as a repeat ("!count" and the sixel).
constexpr int kShortestRepeat = 4;

using ColourSet = std::bitset<kSixelColours>;

void AppendColourDefinitions(std::string& out, const ColourSet& used);
ColourSet AppendBand(std::string& out, const std::uint8_t* colours, int width, int rows, std::vector<std::uint8_t>& sixels);
void AppendRun(std::string& out, char sixel, int count);

}  // namespace

std::uint32_t SixelColourRgb(int colour) {
    static constexpr std::uint32_t kCubeLevels[] = {0, 95, 135, 175, 215, 255};
    if (colour >= 216) {
        const std::uint32_t grey = 8 + 10 * static_cast<std::uint32_t>(colour - 216);
        return grey << 16 | grey << 8 | grey;
    }
    return kCubeLevels[colour / 36] << 16 | kCubeLevels[colour / 6 % 6] << 8 | kCubeLevels[colour % 6];
}

std::string SixelImage(const std::uint8_t* colours, int width, int height) {
    // Pixels left at 0 keep what the terminal showed (P2 = 1); the raster is one to one.
    std::string bands;
    ColourSet used;
    // Each colour's sixels along the band; every band leaves them all 0 for the next.
    std::vector<std::uint8_t> sixels(static_cast<std::size_t>(kSixelColours) * static_cast<std::size_t>(width), 0);
    for (int top = 0; top < height; top += kBandRows) {
        if (top > 0) bands += '-';
        used |= AppendBand(bands, colours + static_cast<std::ptrdiff_t>(top) * width, width, std::min(kBandRows, height - top), sixels);
    }
    std::string out = "\x1bP0;1;0q\"1;1;" + std::to_string(width) + ";" + std::to_string(height);
    AppendColourDefinitions(out, used);
    out += bands;
    out += "\x1b\\";
    return out;
}

namespace {

// Each colour's register in percent, rounded down, as chafa writes them.
void AppendColourDefinitions(std::string& out, const ColourSet& used) {
    for (int colour = 0; colour < kSixelColours; ++colour) {
        if (!used.test(static_cast<std::size_t>(colour))) continue;
        const std::uint32_t rgb = SixelColourRgb(colour);
        out += '#' + std::to_string(colour) + ";2;" + std::to_string((rgb >> 16) * 100 / 255) + ";" +
               std::to_string((rgb >> 8 & 0xFF) * 100 / 255) + ";" + std::to_string((rgb & 0xFF) * 100 / 255);
    }
}

// One band of up to six rows: a pass along it for each colour in it, back to its start ('$') between;
// the colours it holds. Each colour's sixels are gathered in one walk over the band's distinct rows
// (a scaled-up screen repeats each row many times).
ColourSet AppendBand(std::string& out, const std::uint8_t* colours, int width, int rows, std::vector<std::uint8_t>& sixels) {
    ColourSet inBand;
    for (int first = 0; first < rows;) {
        const std::uint8_t* const row = colours + static_cast<std::ptrdiff_t>(first) * width;
        int bits = 1 << first;
        int next = first + 1;
        for (; next < rows && std::memcmp(row, colours + static_cast<std::ptrdiff_t>(next) * width, static_cast<std::size_t>(width)) == 0; ++next) {
            bits |= 1 << next;
        }
        for (int x = 0; x < width; ++x) {
            inBand.set(row[x]);
            sixels[static_cast<std::size_t>(row[x]) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] |=
                static_cast<std::uint8_t>(bits);
        }
        first = next;
    }
    bool first = true;
    for (int colour = 0; colour < kSixelColours; ++colour) {
        if (!inBand.test(static_cast<std::size_t>(colour))) continue;
        if (!first) out += '$';
        first = false;
        out += '#';
        out += std::to_string(colour);
        std::uint8_t* const bits = sixels.data() + static_cast<std::size_t>(colour) * static_cast<std::size_t>(width);
        char run = 0;
        int count = 0;
        for (int x = 0; x < width; ++x) {
            const char sixel = static_cast<char>('?' + bits[x]);
            bits[x] = 0;
            if (sixel == run) {
                ++count;
                continue;
            }
            AppendRun(out, run, count);
            run = sixel;
            count = 1;
        }
        // Nothing at the end of the pass needs writing.
        if (run != '?') AppendRun(out, run, count);
    }
    return inBand;
}

void AppendRun(std::string& out, char sixel, int count) {
    if (count >= kShortestRepeat) {
        out += '!';
        out += std::to_string(count);
        out += sixel;
    } else {
        out.append(static_cast<std::size_t>(count), sixel);
    }
}

}  // namespace

}  // namespace zubo::host
