#include "platform/host/terminal/terminal_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>
#include <regex>
#include <sstream>

#include "platform/core/pixel_widening.h"
#include "tests/platform/host/terminal/sixel_decoder.h"
#include "tests/platform/host/terminal/terminal_cells.h"

namespace zubo::host {
namespace {

std::unique_ptr<TerminalPicture> PictureFor(std::vector<std::string> variables) {
    std::vector<char*> environment;
    for (std::string& variable : variables) environment.push_back(variable.data());
    environment.push_back(nullptr);
    return TerminalPicture::ForEnvironment(environment.data());
}

TEST(TerminalPicture, ATrueColourTerminalGetsRowsInTheScreensWidenedColour) {
    const std::unique_ptr<TerminalPicture> picture = PictureFor({"TERM=xterm-256color", "COLORTERM=truecolor"});
    ASSERT_TRUE(picture);
    EXPECT_FALSE(picture->DrawsGraphics());
    EXPECT_EQ(picture->ClearGraphics(), "");
    const struct Case {
        device::PixelFormat format;
        std::uint16_t pixel;
        const char* colour;
    } cases[] = {
        {device::PixelFormat::Rgb565, 0x8410, "132;130;132"},
        {device::PixelFormat::Rgb565, 0xF800, "255;0;0"},
        {device::PixelFormat::Rgb555, 0x4210, "132;132;132"},
        {device::PixelFormat::Rgb555, 0x03E0, "0;255;0"},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint16_t> filled(device::kScreenPixels, c.pixel);
        const std::vector<TerminalPiece> rows = picture->Draw(filled.data(), c.format, {5, 2, 6, 4}, {20, 10, 8, 16});
        ASSERT_EQ(rows.size(), 4u) << c.colour;
        for (std::size_t row = 0; row < rows.size(); ++row) {
            EXPECT_EQ(rows[row].column, 5);
            EXPECT_EQ(rows[row].row, 2 + static_cast<int>(row));
            const std::vector<TerminalCell> cells = DecodeRow(rows[row].text);
            ASSERT_EQ(cells.size(), 6u) << rows[row].text;
            for (const TerminalCell& cell : cells) EXPECT_EQ(cell.Shown(), std::set<std::string>{c.colour}) << rows[row].text;
        }
    }
}

TEST(TerminalPicture, GraphicsComeInTilesAndOnlyChangedTilesAreSentAgain) {
    const struct Case {
        std::vector<std::string> environment;
        const char* start;  // how each tile's sequence begins
        int tileRows;       // rows of cells a tile spans: sixel tiles are whole bands of 6 pixels tall
        int firstTileRows;  // the top row of tiles: sixel tiles are counted from the picture's bottom
    } cases[] = {
        {{"TERM=xterm-kitty"}, "\x1b_Ga=d,d=I,i=", 2, 2},
        {{"TERM=mlterm"}, "\x1bP0;1;0q", 3, 2},
        // Asked for where the terminal's own description has no such sequences.
        {{"TERM=xterm-256color", "ZUBO_TERMINAL_MODE=sixel"}, "\x1bP0;1;0q", 3, 2},
        {{"TERM=xterm-256color", "ZUBO_TERMINAL_MODE=kitty"}, "\x1b_Ga=d,d=I,i=", 2, 2},
    };
    for (const Case& c : cases) {
        const std::string name = c.environment.back();
        const std::unique_ptr<TerminalPicture> picture = PictureFor(c.environment);
        ASSERT_TRUE(picture) << name;
        EXPECT_TRUE(picture->DrawsGraphics());
        std::vector<std::uint16_t> screen(device::kScreenPixels, 0xFFFF);
        // 30 x 20 cells in tiles 4 wide: 8 tiles across (the last two cells wide).
        const std::vector<TerminalPiece> tiles = picture->Draw(screen.data(), device::PixelFormat::Rgb565, {1, 0, 30, 20}, {32, 21, 8, 16});
        const int down = 1 + (20 - c.firstTileRows + c.tileRows - 1) / c.tileRows;
        ASSERT_EQ(tiles.size(), static_cast<std::size_t>(8 * down)) << name;
        EXPECT_EQ(tiles[0].column, 1);
        EXPECT_EQ(tiles[0].row, 0);
        EXPECT_EQ(tiles[9].column, 1 + 4);
        EXPECT_EQ(tiles[9].row, c.firstTileRows);
        for (const TerminalPiece& tile : tiles) EXPECT_TRUE(tile.text.starts_with(c.start)) << name << tile.text.substr(0, 20);
        EXPECT_TRUE(picture->Draw(screen.data(), device::PixelFormat::Rgb565, {1, 0, 30, 20}, {32, 21, 8, 16}).empty());
        // Device pixel (120, 160) is in cell (15, 10): the tile 3 across that holds row 10.
        screen[160 * device::kScreenWidth + 120] = 0;
        const std::vector<TerminalPiece> changed = picture->Draw(screen.data(), device::PixelFormat::Rgb565, {1, 0, 30, 20}, {32, 21, 8, 16});
        ASSERT_EQ(changed.size(), 1u) << name;
        EXPECT_EQ(changed[0].column, 1 + 12);
        EXPECT_EQ(changed[0].row, 10 - (10 - c.firstTileRows) % c.tileRows) << name;
    }
    EXPECT_EQ(PictureFor({"TERM=xterm-kitty"})->ClearGraphics(), "\x1b_Ga=d\x1b\\");
}

// chafa's own sixels of the same pixels, for comparison; height is a whole number of bands of six,
// or chafa would scale the picture to the bands that fit.
std::map<std::pair<int, int>, std::string> ChafaSixels(const std::vector<std::uint8_t>& rgb, int width, int height) {
    std::vector<std::string> variables = {"TERM=mlterm"};
    std::vector<char*> environment;
    for (std::string& variable : variables) environment.push_back(variable.data());
    environment.push_back(nullptr);
    ChafaTermInfo* const info = chafa_term_db_detect(chafa_term_db_get_default(), environment.data());
    ChafaCanvasConfig* const config = chafa_canvas_config_new();
    chafa_canvas_config_set_geometry(config, width, height / 6);
    chafa_canvas_config_set_cell_geometry(config, 1, 6);
    chafa_canvas_config_set_pixel_mode(config, CHAFA_PIXEL_MODE_SIXELS);
    chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_INDEXED_240);
    chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
    chafa_canvas_config_set_preprocessing_enabled(config, FALSE);
    ChafaCanvas* const canvas = chafa_canvas_new(config);
    chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGB8, rgb.data(), width, height, width * 3);
    GString* const text = chafa_canvas_print(canvas, info);
    const std::string sequence(text->str, text->len);
    g_string_free(text, TRUE);
    chafa_canvas_unref(canvas);
    chafa_canvas_config_unref(config);
    chafa_term_info_unref(info);
    return DecodeSixels(sequence);
}

TEST(TerminalPicture, SixelTilesPaintEveryPixelInTheColoursOfChafasOwnSixels) {
    const std::unique_ptr<TerminalPicture> picture = PictureFor({"TERM=mlterm"});
    ASSERT_TRUE(picture);
    // 30 x 20 cells of 8 x 16 pixels show the screen one to one; noise gives thousands of colours.
    std::mt19937 random(7);
    std::vector<std::uint16_t> screen(device::kScreenPixels);
    for (std::uint16_t& pixel : screen) pixel = static_cast<std::uint16_t>(random());
    std::map<std::pair<int, int>, std::string> shown;
    for (int step = 0; step < 2; ++step) {
        if (step == 1) {
            // Then a block of other colours, drawn as changed tiles over the picture before.
            for (int y = 100; y < 150; ++y) {
                for (int x = 50; x < 90; ++x) screen[static_cast<std::size_t>(y * device::kScreenWidth + x)] = static_cast<std::uint16_t>(random());
            }
        }
        for (const TerminalPiece& tile : picture->Draw(screen.data(), device::PixelFormat::Rgb565, {0, 0, 30, 20}, {30, 21, 8, 16})) {
            for (const auto& [point, colour] : DecodeSixels(tile.text)) shown[{tile.column * 8 + point.first, tile.row * 16 + point.second}] = colour;
        }
        std::vector<std::uint8_t> rgb;
        for (const std::uint16_t pixel : screen) {
            const std::uint32_t colour = device::Widen565(pixel);
            rgb.insert(rgb.end(), {static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 8), static_cast<std::uint8_t>(colour)});
        }
        const std::map<std::pair<int, int>, std::string> chafa = ChafaSixels(rgb, 240, 318);
        int compared = 0;
        for (int y = 0; y < 320; ++y) {
            for (int x = 0; x < 240; ++x) {
                const auto ours = shown.find({x, y});
                ASSERT_NE(ours, shown.end()) << "pixel (" << x << ", " << y << ") never painted";
                const auto theirs = chafa.find({x, y});
                if (theirs == chafa.end()) continue;
                ASSERT_EQ(ours->second, theirs->second) << "pixel (" << x << ", " << y << ")";
                ++compared;
            }
        }
        EXPECT_EQ(compared, 240 * 318);
    }
}

// The colour parameters (30-49, 90-107) of every SGR sequence in text.
std::vector<int> ColourParameters(const std::string& text) {
    static const std::regex sgr("\x1b\\[([0-9;:]*)m");
    std::vector<int> colours;
    for (auto at = std::sregex_iterator(text.begin(), text.end(), sgr); at != std::sregex_iterator(); ++at) {
        std::stringstream parameters((*at)[1].str());
        for (std::string parameter; std::getline(parameters, parameter, ';');) {
            const int value = parameter.empty() ? 0 : std::atoi(parameter.c_str());
            if ((value >= 30 && value <= 49) || (value >= 90 && value <= 107)) colours.push_back(value);
        }
    }
    return colours;
}

// NO_COLOR set and not empty: symbols in the terminal's own colours, on a terminal that could show
// graphics or every colour; ZUBO_TERMINAL_MODE, the program's own setting, still wins over it.
TEST(TerminalPicture, NoColorDrawsSymbolsWithoutColour) {
    const struct Case {
        std::vector<std::string> environment;
        bool coloured;
    } cases[] = {
        {{"TERM=xterm-256color", "COLORTERM=truecolor", "NO_COLOR=1"}, false},
        {{"TERM=xterm-kitty", "NO_COLOR=yes"}, false},
        {{"TERM=xterm-256color", "COLORTERM=truecolor", "NO_COLOR="}, true},
        {{"TERM=xterm-256color", "COLORTERM=truecolor", "NO_COLORS=1"}, true},
        {{"TERM=xterm-256color", "COLORTERM=truecolor", "NO_COLOR=1", "ZUBO_TERMINAL_MODE=truecolor"}, true},
    };
    for (const Case& c : cases) {
        const std::string shown = c.environment.back();
        const std::unique_ptr<TerminalPicture> picture = PictureFor(c.environment);
        ASSERT_TRUE(picture) << shown;
        EXPECT_FALSE(picture->DrawsGraphics()) << shown;
        // Red above, white below.
        std::vector<std::uint16_t> screen(device::kScreenPixels, 0xFFFF);
        std::fill(screen.begin(), screen.begin() + device::kScreenPixels / 2, 0xF800);
        std::string text;
        for (const TerminalPiece& row : picture->Draw(screen.data(), device::PixelFormat::Rgb565, {0, 0, 30, 20}, {30, 20, 8, 16})) {
            text += row.text;
        }
        EXPECT_FALSE(text.empty()) << shown;
        EXPECT_EQ(ColourParameters(text).empty(), !c.coloured) << shown;
    }
}

// The cells of every row as a user sees them, from the pieces of one draw put in place.
std::vector<std::vector<std::set<std::string>>> Shown(const std::vector<TerminalPiece>& pieces, int columns, int rows) {
    std::vector<std::vector<std::set<std::string>>> shown(static_cast<std::size_t>(rows),
                                                          std::vector<std::set<std::string>>(static_cast<std::size_t>(columns)));
    for (const TerminalPiece& piece : pieces) {
        const std::vector<TerminalCell> cells = DecodeRow(piece.text);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            shown[static_cast<std::size_t>(piece.row)][static_cast<std::size_t>(piece.column) + i] = cells[i].Shown();
        }
    }
    return shown;
}

TEST(TerminalPicture, OnlyTheCellsThatChangedAreDrawnAgainAndTheyMatchAWholeDrawing) {
    const std::vector<std::string> environment = {"TERM=xterm-256color", "COLORTERM=truecolor"};
    const std::unique_ptr<TerminalPicture> picture = PictureFor(environment);
    const PicturePlacement placement{0, 0, 30, 20};
    const TerminalSize size{30, 20, 8, 16};
    std::vector<std::uint16_t> screen(device::kScreenPixels, 0x0000);
    std::vector<std::vector<std::set<std::string>>> shown = Shown(picture->Draw(screen.data(), device::PixelFormat::Rgb565, placement, size), 30, 20);
    EXPECT_TRUE(picture->Draw(screen.data(), device::PixelFormat::Rgb565, placement, size).empty());

    // Symbols sample 8 x 8 pixels a cell, so each cell shows 8 x 16 device pixels here: a red block
    // at (96..111, 192..207) fills cells 12 and 13 of row 12.
    for (int y = 192; y < 208; ++y) {
        for (int x = 96; x < 112; ++x) screen[static_cast<std::size_t>(y * device::kScreenWidth + x)] = 0xF800;
    }
    const std::vector<TerminalPiece> changed = picture->Draw(screen.data(), device::PixelFormat::Rgb565, placement, size);
    ASSERT_FALSE(changed.empty());
    for (const TerminalPiece& piece : changed) {
        EXPECT_GE(piece.column, 12);
        EXPECT_LE(piece.column + static_cast<int>(DecodeRow(piece.text).size()), 14);
        EXPECT_EQ(piece.row, 12);
    }
    const std::vector<std::vector<std::set<std::string>>> update = Shown(changed, 30, 20);
    for (std::size_t row = 0; row < update.size(); ++row) {
        for (std::size_t column = 0; column < update[row].size(); ++column) {
            if (!update[row][column].empty()) shown[row][column] = update[row][column];
        }
    }
    const std::unique_ptr<TerminalPicture> fresh = PictureFor(environment);
    EXPECT_EQ(shown, Shown(fresh->Draw(screen.data(), device::PixelFormat::Rgb565, placement, size), 30, 20));
    EXPECT_EQ(shown[12][12], std::set<std::string>{"255;0;0"});
    EXPECT_EQ(shown[12][13], std::set<std::string>{"255;0;0"});
}

}  // namespace
}  // namespace zubo::host

namespace zubo::host {
namespace {

// Every cell of the pieces printed one cell each, in their columns.
void ExpectEveryCellPrinted(const std::vector<TerminalPiece>& pieces, const std::vector<int>& runLengths) {
    ASSERT_EQ(pieces.size(), runLengths.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::vector<TerminalCell> cells = DecodeRow(pieces[i].text);
        EXPECT_EQ(static_cast<int>(cells.size()), runLengths[i]) << "piece " << i;
    }
}

TEST(TerminalPicture, WhenTheKeptLooksStartOverNoCellPrintsEmpty) {
    const std::vector<std::string> environment = {"TERM=xterm-256color", "COLORTERM=truecolor"};
    const std::unique_ptr<TerminalPicture> picture = PictureFor(environment);
    // 120 x 80 cells of 2 x 4 device pixels: 9,600 looks a screen of noise, so the seventh new
    // screen passes the 65,536 looks kept.
    const PicturePlacement placement{0, 0, 120, 80};
    const TerminalSize size{120, 80, 8, 16};
    std::mt19937 random(21);
    const auto noise = [&] {
        std::vector<std::uint16_t> screen(device::kScreenPixels);
        for (std::uint16_t& pixel : screen) pixel = static_cast<std::uint16_t>(random());
        return screen;
    };
    std::vector<std::vector<std::uint16_t>> screens;
    std::vector<std::vector<std::set<std::string>>> shown(80, std::vector<std::set<std::string>>(120));
    const auto draw = [&](const std::vector<std::uint16_t>& screen) {
        const std::vector<TerminalPiece> pieces = picture->Draw(screen.data(), device::PixelFormat::Rgb565, placement, size);
        // Every row of cells changes, so each draw is one run a row of the whole width.
        ExpectEveryCellPrinted(pieces, std::vector<int>(80, 120));
        const std::vector<std::vector<std::set<std::string>>> update = Shown(pieces, 120, 80);
        for (std::size_t row = 0; row < 80; ++row) {
            for (std::size_t column = 0; column < 120; ++column) {
                if (!update[row][column].empty()) shown[row][column] = update[row][column];
            }
        }
    };
    for (int i = 0; i < 6; ++i) {
        screens.push_back(noise());
        draw(screens.back());
    }
    // Half seen before, half new, until the looks start over in the middle of a draw that needs
    // both the kept and the new.
    for (int i = 0; i < 3; ++i) {
        std::vector<std::uint16_t> mixed = noise();
        const std::vector<std::uint16_t>& old = screens[static_cast<std::size_t>(3 + i)];
        std::copy(old.begin(), old.begin() + device::kScreenPixels / 2, mixed.begin());
        screens.push_back(mixed);
        draw(mixed);
    }
    EXPECT_EQ(shown, Shown(PictureFor(environment)->Draw(screens.back().data(), device::PixelFormat::Rgb565, placement, size), 120, 80));
}

}  // namespace
}  // namespace zubo::host
