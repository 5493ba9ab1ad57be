#include "platform/host/terminal/terminal_sixel_palette.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace zubo::host {

namespace {

constexpr std::size_t kSampleValues = 65536;
constexpr int kBandRows = 6;
// New colours are learnt this many at a time: chafa draws wider sixel canvases scaled down.
constexpr std::size_t kCellsACanvas = 256;

ChafaTermInfo* SixelTermInfo();
std::vector<int> ColumnRegisters(std::string_view sixels, int width);

}  // namespace

TerminalSixelPalette::TerminalSixelPalette()
    : termInfo_(SixelTermInfo()), config_(chafa_canvas_config_new()), colours_(kSampleValues, 0), known_(kSampleValues, 0) {
    ChafaCanvasConfig* const config = config_.get();
    // One pixel a cell, one band of six a row: a column of each colour.
    chafa_canvas_config_set_cell_geometry(config, 1, kBandRows);
    chafa_canvas_config_set_pixel_mode(config, CHAFA_PIXEL_MODE_SIXELS);
    chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_INDEXED_240);
    chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
    chafa_canvas_config_set_preprocessing_enabled(config, FALSE);
    chafa_canvas_config_set_geometry(config, static_cast<int>(kCellsACanvas), 1);
}

std::vector<std::uint8_t> TerminalSixelPalette::ColoursOf(const std::vector<std::uint16_t>& samples, int width,
                                                          const std::function<std::uint32_t(std::uint16_t)>& shownColour) {
    // A row like the one above it is taken from it: a scaled-up screen repeats each row many times.
    const std::size_t rowLength = static_cast<std::size_t>(std::max(1, width));
    const auto sameAsAbove = [&](std::size_t start) {
        return start >= rowLength && std::equal(samples.begin() + static_cast<std::ptrdiff_t>(start - rowLength),
                                                samples.begin() + static_cast<std::ptrdiff_t>(start),
                                                samples.begin() + static_cast<std::ptrdiff_t>(start));
    };
    std::vector<std::uint16_t> unknown;
    for (std::size_t start = 0; start + rowLength <= samples.size(); start += rowLength) {
        if (sameAsAbove(start)) continue;
        for (std::size_t i = start; i < start + rowLength; ++i) {
            if (known_[samples[i]]) continue;
            known_[samples[i]] = 1;
            unknown.push_back(samples[i]);
        }
    }
    for (std::size_t first = 0; first < unknown.size(); first += kCellsACanvas) {
        LearnFromChafa(std::vector<std::uint16_t>(unknown.begin() + static_cast<std::ptrdiff_t>(first),
                                                  unknown.begin() + static_cast<std::ptrdiff_t>(std::min(unknown.size(), first + kCellsACanvas))),
                       shownColour);
    }
    std::vector<std::uint8_t> colours(samples.size());
    for (std::size_t start = 0; start + rowLength <= samples.size(); start += rowLength) {
        if (sameAsAbove(start)) {
            std::copy_n(colours.begin() + static_cast<std::ptrdiff_t>(start - rowLength), rowLength,
                        colours.begin() + static_cast<std::ptrdiff_t>(start));
            continue;
        }
        for (std::size_t i = start; i < start + rowLength; ++i) colours[i] = colours_[samples[i]];
    }
    return colours;
}

// A column of each sample's colour through chafa's sixels; the register that paints a column is
// the sample's colour.
void TerminalSixelPalette::LearnFromChafa(const std::vector<std::uint16_t>& samples,
                                          const std::function<std::uint32_t(std::uint16_t)>& shownColour) {
    // Every canvas has the same width (unused columns black): chafa takes a canvas of another width
    // made from the same configuration for one to be scaled.
    constexpr int width = static_cast<int>(kCellsACanvas);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * kBandRows * 3, 0);
    for (int x = 0; x < static_cast<int>(samples.size()); ++x) {
        const std::uint32_t rgb = shownColour(samples[static_cast<std::size_t>(x)]);
        for (int y = 0; y < kBandRows; ++y) {
            std::uint8_t* const pixel = pixels.data() + (static_cast<std::size_t>(y) * width + x) * 3;
            pixel[0] = static_cast<std::uint8_t>(rgb >> 16);
            pixel[1] = static_cast<std::uint8_t>(rgb >> 8);
            pixel[2] = static_cast<std::uint8_t>(rgb);
        }
    }
    const std::unique_ptr<ChafaCanvas, CanvasDeleter> canvas(chafa_canvas_new(config_.get()));
    chafa_canvas_draw_all_pixels(canvas.get(), CHAFA_PIXEL_RGB8, pixels.data(), width, kBandRows, width * 3);
    GString* const text = chafa_canvas_print(canvas.get(), termInfo_.get());
    const std::vector<int> painted = ColumnRegisters(std::string_view(text->str, text->len), width);
    g_string_free(text, TRUE);
    for (int x = 0; x < static_cast<int>(samples.size()); ++x) {
        const int colour = painted[static_cast<std::size_t>(x)];
        colours_[samples[static_cast<std::size_t>(x)]] = static_cast<std::uint8_t>(colour >= 0 && colour < 240 ? colour : 0);
    }
}

namespace {

// A description of a terminal with sixels, for chafa to print them with.
ChafaTermInfo* SixelTermInfo() {
    char mlterm[] = "TERM=mlterm";
    char* environment[] = {mlterm, nullptr};
    return chafa_term_db_detect(chafa_term_db_get_default(), environment);
}

// The register that paints each column of a one-band sixel sequence; -1 where none does.
std::vector<int> ColumnRegisters(std::string_view sixels, int width) {
    std::vector<int> registers(static_cast<std::size_t>(width), -1);
    std::size_t i = sixels.find('q');
    if (i == std::string_view::npos) return registers;
    const auto number = [&] {
        int value = 0;
        while (i < sixels.size() && sixels[i] >= '0' && sixels[i] <= '9') value = value * 10 + (sixels[i++] - '0');
        return value;
    };
    int x = 0;
    int selected = -1;
    for (++i; i < sixels.size() && sixels[i] != '\x1b';) {
        const char c = sixels[i++];
        if (c == '#') {
            selected = number();
            // A definition (";2;r;g;b") selects nothing.
            if (i < sixels.size() && sixels[i] == ';') {
                while (i < sixels.size() && (sixels[i] == ';' || (sixels[i] >= '0' && sixels[i] <= '9'))) ++i;
            }
        } else if (c == '$' || c == '-') {
            x = 0;
        } else if (c == '!' || (c >= '?' && c <= '~')) {
            const int count = c == '!' ? number() : 1;
            const char sixel = c == '!' && i < sixels.size() ? sixels[i++] : c;
            for (int n = 0; n < count; ++n, ++x) {
                if (sixel != '?' && x >= 0 && x < width) registers[static_cast<std::size_t>(x)] = selected;
            }
        }
    }
    return registers;
}

}  // namespace

}  // namespace zubo::host
