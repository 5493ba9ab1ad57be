#include "platform/host/terminal/terminal_picture.h"

#include <gtest/gtest.h>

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
        const std::vector<std::string> rows = picture->Draw(filled.data(), c.format, {5, 2, 6, 4}, {20, 10, 8, 16});
        ASSERT_EQ(rows.size(), 4u) << c.colour;
        for (const std::string& row : rows) {
            const std::vector<TerminalCell> cells = DecodeRow(row);
            ASSERT_EQ(cells.size(), 6u) << row;
            for (const TerminalCell& cell : cells) EXPECT_EQ(cell.Shown(), std::set<std::string>{c.colour}) << row;
        }
    }
}

TEST(TerminalPicture, GraphicsTerminalsGetOneImage) {
    const std::unique_ptr<TerminalPicture> kitty = PictureFor({"TERM=xterm-kitty"});
    ASSERT_TRUE(kitty);
    EXPECT_TRUE(kitty->DrawsGraphics());
    EXPECT_EQ(kitty->ClearGraphics(), "\x1b_Ga=d\x1b\\");
    const std::vector<std::uint16_t> screen(device::kScreenPixels, 0xFFFF);
    const std::vector<std::string> image = kitty->Draw(screen.data(), device::PixelFormat::Rgb565, {0, 0, 30, 20}, {30, 21, 8, 16});
    ASSERT_EQ(image.size(), 1u);
    EXPECT_TRUE(image[0].starts_with("\x1b_G")) << image[0].substr(0, 20);

    const std::unique_ptr<TerminalPicture> sixel = PictureFor({"TERM=mlterm"});
    ASSERT_TRUE(sixel);
    EXPECT_TRUE(sixel->DrawsGraphics());
    const std::vector<std::string> sixels = sixel->Draw(screen.data(), device::PixelFormat::Rgb565, {0, 0, 30, 20}, {30, 21, 8, 16});
    ASSERT_EQ(sixels.size(), 1u);
    EXPECT_TRUE(sixels[0].starts_with("\x1bP")) << sixels[0].substr(0, 20);
}

}  // namespace
}  // namespace zubo::host
