#include "platform/host/terminal/terminal_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <sstream>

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
        const char* term;
        const char* start;  // how each tile's sequence begins
    } cases[] = {
        {"TERM=xterm-kitty", "\x1b_Ga=d,d=I,i="},
        {"TERM=mlterm", "\x1bP"},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<TerminalPicture> picture = PictureFor({c.term});
        ASSERT_TRUE(picture) << c.term;
        EXPECT_TRUE(picture->DrawsGraphics());
        std::vector<std::uint16_t> screen(device::kScreenPixels, 0xFFFF);
        // 30 x 20 cells in tiles of 4 x 2: 8 tiles across (the last two cells wide), 10 down.
        const std::vector<TerminalPiece> tiles = picture->Draw(screen.data(), device::PixelFormat::Rgb565, {1, 0, 30, 20}, {32, 21, 8, 16});
        ASSERT_EQ(tiles.size(), 80u) << c.term;
        EXPECT_EQ(tiles[0].column, 1);
        EXPECT_EQ(tiles[9].column, 1 + 4);
        EXPECT_EQ(tiles[9].row, 2);
        for (const TerminalPiece& tile : tiles) EXPECT_TRUE(tile.text.starts_with(c.start)) << tile.text.substr(0, 20);
        EXPECT_TRUE(picture->Draw(screen.data(), device::PixelFormat::Rgb565, {1, 0, 30, 20}, {32, 21, 8, 16}).empty());
        // Device pixel (120, 160) is in cell (15, 10): tile 3 across, 5 down.
        screen[160 * device::kScreenWidth + 120] = 0;
        const std::vector<TerminalPiece> changed = picture->Draw(screen.data(), device::PixelFormat::Rgb565, {1, 0, 30, 20}, {32, 21, 8, 16});
        ASSERT_EQ(changed.size(), 1u) << c.term;
        EXPECT_EQ(changed[0].column, 1 + 12);
        EXPECT_EQ(changed[0].row, 10);
    }
    EXPECT_EQ(PictureFor({"TERM=xterm-kitty"})->ClearGraphics(), "\x1b_Ga=d\x1b\\");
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
